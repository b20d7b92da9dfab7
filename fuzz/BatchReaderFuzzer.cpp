// The batch reader of velmora-cli on arbitrary bytes: exactly one output line for every
// non-blank input line, and never a crash.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "cli/BatchRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    std::ostringstream out;
    velmora::cli::RunBatch(in, out);

    std::size_t requests = 0;
    std::istringstream lines(input);
    for (std::string line; std::getline(lines, line);) {
        if (line.find_first_not_of(" \t\r\n\f\v") != std::string::npos) ++requests;
    }
    const std::string output = out.str();
    std::size_t results = 0;
    for (const char c : output) results += c == '\n';
    if (results != requests || (!output.empty() && output.back() != '\n')) std::abort();
    return 0;
}
