// velmora-cli: the calculator's commands for scripts and batch use, without a display.
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/RunCommandLine.h"

namespace {

using velmora::cli::ExitCode;

// Buffered output may fail as late as the flush or the close; then the run has not delivered
// its result, whatever it computed.
int Delivered(ExitCode status) {
    const auto failed = [] {
        std::fprintf(stderr, "velmora-cli: cannot write standard output: %s\n", std::strerror(errno != 0 ? errno : EIO));
        return static_cast<int>(ExitCode::Io);
    };
    if (status == ExitCode::Io) return static_cast<int>(status);
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) return failed();
    // EBADF here means standard output was closed from the start and nothing was written.
    if (std::fclose(stdout) != 0 && errno != EBADF) return failed();
    return static_cast<int>(status);
}

}  // namespace

int main(int argc, char** argv) {
    // The C locale throughout: numbers on the command line and in batch files have the decimal
    // point "." whatever the user's locale, so a script means the same on every machine. (The
    // window follows the user's locale.)
    std::setlocale(LC_ALL, "C");
    // Beyond a file-size limit a write then fails and is reported, instead of the signal
    // ending the process without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Delivered(velmora::cli::RunCommandLine(args, {stdin, stdout, stderr}));
}
