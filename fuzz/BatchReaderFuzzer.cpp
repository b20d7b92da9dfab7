// The batch reader of velmora-cli on arbitrary bytes: exactly one output line for every
// non-blank input line, each a JSON object with an outcome, and never a crash. Lines are
// limited to 64 KiB here so that inputs of fuzzing size reach the "line too long" path too,
// while still nesting deep enough to exhaust the stack of a recursive reader.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "cli/BatchRequest.h"

namespace {

constexpr std::size_t MaxLineBytes = 1 << 16;

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

std::size_t NonBlankLines(std::string_view text) {
    std::size_t lines = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (!IsBlank(text.substr(0, end))) ++lines;
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

bool IsResultObject(std::string_view line) {
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    return json.is_object() && json.contains("outcome");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    char* outData = nullptr;
    std::size_t outSize = 0;
    std::FILE* out = open_memstream(&outData, &outSize);
    if (in == nullptr || out == nullptr) std::abort();
    const velmora::cli::BatchEnd end = velmora::cli::RunBatch(in, out, MaxLineBytes);
    std::fclose(in);
    std::fclose(out);
    const std::string output(outData, outSize);
    std::free(outData);
    if (end.failure != velmora::cli::BatchEnd::Failure::None) std::abort();

    if (!output.empty() && output.back() != '\n') std::abort();
    std::size_t results = 0;
    for (std::size_t begin = 0; begin < output.size(); ++results) {
        const std::size_t newline = output.find('\n', begin);
        if (!IsResultObject(std::string_view(output).substr(begin, newline - begin))) std::abort();
        begin = newline + 1;
    }
    if (results != NonBlankLines({reinterpret_cast<const char*>(data), size})) std::abort();
    return 0;
}
