#pragma once

// C streams for the batch runner's tests: an input that hands out its bytes and then fails,
// one that makes up a very long line, and an output that takes a given number of bytes and
// then refuses more.
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace velmora::cli {

class ScriptedInput {
public:
    // After the bytes, reads fail with `error`, or report the end when it is 0.
    explicit ScriptedInput(std::string bytes, int error = 0) : bytes_(std::move(bytes)), error_(error) {}

    std::FILE* Open() { return fopencookie(this, "r", {&Read, nullptr, nullptr, nullptr}); }
    std::size_t BytesRead() const { return at_; }

private:
    static ssize_t Read(void* cookie, char* buffer, std::size_t size) {
        auto& self = *static_cast<ScriptedInput*>(cookie);
        if (self.at_ == self.bytes_.size() && self.error_ != 0) {
            errno = self.error_;
            return -1;
        }
        const std::size_t n = std::min(size, self.bytes_.size() - self.at_);
        std::memcpy(buffer, self.bytes_.data() + self.at_, n);
        self.at_ += n;
        return static_cast<ssize_t>(n);
    }

    std::string bytes_;
    int error_;
    std::size_t at_ = 0;
};

// A line of `length` bytes "x", made up as it is read, then the bytes `after`.
class LongLineInput {
public:
    LongLineInput(std::size_t length, std::string after) : length_(length), after_(std::move(after)) {}

    std::FILE* Open() { return fopencookie(this, "r", {&Read, nullptr, nullptr, nullptr}); }

private:
    static ssize_t Read(void* cookie, char* buffer, std::size_t size) {
        auto& self = *static_cast<LongLineInput*>(cookie);
        std::size_t n = 0;
        if (self.at_ < self.length_) {
            n = std::min(size, self.length_ - self.at_);
            std::memset(buffer, 'x', n);
        } else {
            const std::size_t at = self.at_ - self.length_;
            n = std::min(size, self.after_.size() - std::min(at, self.after_.size()));
            std::memcpy(buffer, self.after_.data() + at, n);
        }
        self.at_ += n;
        return static_cast<ssize_t>(n);
    }

    std::size_t length_;
    std::string after_;
    std::size_t at_ = 0;
};

class LimitedOutput {
public:
    // Takes `capacity` bytes, then fails every write with `error`.
    explicit LimitedOutput(std::size_t capacity = std::string::npos, int error = ENOSPC)
        : capacity_(capacity), error_(error) {}

    std::FILE* Open() { return fopencookie(this, "w", {nullptr, &Write, nullptr, nullptr}); }
    const std::string& Written() const { return written_; }

private:
    static ssize_t Write(void* cookie, const char* buffer, std::size_t size) {
        auto& self = *static_cast<LimitedOutput*>(cookie);
        const std::size_t room = self.capacity_ - std::min(self.capacity_, self.written_.size());
        if (room == 0) {
            errno = self.error_;
            return -1;
        }
        // A short write is a failed one to the C library's cookie streams: say why.
        const std::size_t n = std::min(size, room);
        if (n < size) errno = self.error_;
        self.written_.append(buffer, n);
        return static_cast<ssize_t>(n);
    }

    std::size_t capacity_;
    int error_;
    std::string written_;
};

}  // namespace velmora::cli
