#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::cli {

// Splits a batch input into its non-blank lines (without the '\n'; a last line may lack it).
// A line longer than the limit is skipped and reported as such: memory stays bounded by the
// limit however long the line is.
class BatchLineReader {
public:
    enum class Status { Line, TooLong, End, ReadFailed };

    BatchLineReader(std::FILE* in, std::size_t maxLineBytes);

    // The next non-blank line. After Line, Text() holds it; after ReadFailed, Error() holds
    // errno of the failed read and the partial line is dropped.
    Status Next();
    std::string_view Text() const { return line_; }
    int Error() const { return error_; }

private:
    bool Fill();

    std::FILE* in_;
    std::size_t maxLineBytes_;
    std::vector<char> chunk_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    int error_ = 0;
    std::string line_;
};

}  // namespace velmora::cli
