#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace velmora::cascade::testing_support {

// The text of a file, or empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `command` through the shell with `input` on its standard input, in a folder of this
// process's own under the temporary directory (CTest runs the tests of one program in
// processes side by side); returns its exit status, standard output and error.
struct RunResult {
    int status;
    std::string out;
    std::string err;
};

inline RunResult RunWithInput(const std::string& name, const std::string& command, const std::string& input) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmora-cascade-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "stdin") << input;
    const std::string line = command + " < '" + (dir / "stdin").string() + "' > '" + (dir / "stdout").string() +
                             "' 2> '" + (dir / "stderr").string() + "'";
    const int status = std::system(line.c_str());
    RunResult result{status, ReadText(dir / "stdout"), ReadText(dir / "stderr")};
    std::filesystem::remove_all(dir);
    return result;
}

}  // namespace velmora::cascade::testing_support
