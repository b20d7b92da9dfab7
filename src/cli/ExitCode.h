#pragma once

namespace velmora::cli {

// velmora-cli's exit statuses, the same for every command.
enum class ExitCode : int {
    Ok = 0,
    Warning = 2,  // the calculator warned: input it does not take (text on stderr)
    Fault = 3,    // an arithmetic fault ended the computation
    Usage = 64,   // sysexits' EX_USAGE: the command line is wrong
    Io = 74,      // sysexits' EX_IOERR: reading or writing failed
};

}  // namespace velmora::cli
