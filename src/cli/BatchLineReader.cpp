/*
 * Reads a FILE in 64 KiB chunks and cuts lines out of them at each '\n', keeping the unread rest
 * of a chunk between calls in begin_ and end_. Next skips blank lines, and once a line passes the
 * limit it stops collecting it and only scans the rest.
 */
#include "cli/BatchLineReader.h"

#include <cerrno>
#include <cstring>

namespace velmora::cli {

namespace {

constexpr std::size_t ChunkBytes = 1 << 16;

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

}  // namespace

BatchLineReader::BatchLineReader(std::FILE* in, std::size_t maxLineBytes)
    : in_(in), maxLineBytes_(maxLineBytes), chunk_(ChunkBytes) {}

// Bytes read before a failure are still returned; the failure ends the next call.
bool BatchLineReader::Fill() {
    if (error_ != 0) return false;
    // Cleared so a stale errno is not reported; EIO is recorded when the stream fails without
    // setting errno.
    errno = 0;
    begin_ = 0;
    end_ = std::fread(chunk_.data(), 1, chunk_.size(), in_);
    if (std::ferror(in_)) error_ = errno != 0 ? errno : EIO;
    return end_ > 0;
}

BatchLineReader::Status BatchLineReader::Next() {
    for (;;) {
        line_.clear();
        bool tooLong = false;
        bool blank = true;  // of an over-long line, which is not kept
        bool started = false;
        bool ended = false;
        while (!ended) {
            if (begin_ == end_ && !Fill()) {
                if (error_ != 0) return Status::ReadFailed;
                // Input has ended. With no bytes since the last line this is End; otherwise the
                // last line, which lacks a '\n', is finished here.
                if (!started) return Status::End;
                break;
            }
            started = true;
            const char* piece = chunk_.data() + begin_;
            const auto* newline = static_cast<const char*>(std::memchr(piece, '\n', end_ - begin_));
            const std::size_t length = newline != nullptr ? static_cast<std::size_t>(newline - piece) : end_ - begin_;
            const std::string_view text(piece, length);
            if (!tooLong && line_.size() + length > maxLineBytes_) {
                tooLong = true;
                // On crossing the limit, the blankness of the kept text is recorded and the text
                // dropped. The rest is only scanned, so an over-long line of whitespace is skipped
                // as blank instead of reported.
                blank = IsBlank(line_);
                line_.clear();
            }
            if (tooLong) {
                blank = blank && IsBlank(text);
            } else {
                line_.append(text);
            }
            begin_ += length;
            if (newline != nullptr) {
                ++begin_;
                ended = true;
            }
        }
        if (tooLong) {
            if (!blank) return Status::TooLong;
        } else if (!IsBlank(line_)) {
            return Status::Line;
        }
    }
}

}  // namespace velmora::cli
