#include "cli/CapturedRun.h"

#include <cstdio>
#include <cstdlib>

#include "cli/RunCommandLine.h"

namespace velmora::cli {

namespace {

// A stream writing into memory, read back once closed.
class MemoryOutput {
public:
    MemoryOutput() : stream_(open_memstream(&buffer_, &size_)) {}
    ~MemoryOutput() {
        if (stream_) std::fclose(stream_);
        std::free(buffer_);
    }
    std::FILE* Stream() const { return stream_; }
    std::string Take() {
        std::fclose(stream_);
        stream_ = nullptr;
        return std::string(buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

}  // namespace

CapturedRun RunCaptured(const std::vector<std::string>& args, std::string_view input) {
    std::string bytes(input);
    // fmemopen takes no empty buffer; an empty input is the null device.
    std::FILE* in = bytes.empty() ? std::fopen("/dev/null", "r") : fmemopen(bytes.data(), bytes.size(), "r");
    MemoryOutput out, err;
    const ExitCode code = RunCommandLine(args, {in, out.Stream(), err.Stream()});
    std::fclose(in);
    return {code, out.Take(), err.Take()};
}

}  // namespace velmora::cli
