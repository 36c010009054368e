#include "tests/support/common/shell.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace Testing {

CommandResult runCommand(const std::string& command) {
    CommandResult result;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char block[4096];
        while (const std::size_t count = std::fread(block, 1, sizeof(block), pipe)) {
            result.output.append(block, count);
        }
        const int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return result;
}

std::string shellWord(const std::string& text) {
    std::string word = "'";
    for (const char c : text) {
        word += c == '\'' ? "'\\''" : std::string(1, c);
    }
    return word + "'";
}

std::string readRealFile(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

void writeRealFile(const std::string& path, const std::string& bytes) {
    if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush)) {
        throw std::runtime_error("Cannot write " + path);
    }
}

} // namespace Testing
