#include "tests/support/common/shell.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

CommandResult runMeasuredCommand(const std::string& command) {
    CommandResult result;
    int pipeEnds[2];
    // Closed in every other program that this process starts meanwhile.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    const char* const arguments[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t child = 0;
    const int failure = posix_spawn(&child, "/bin/sh", &actions, nullptr, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char block[4096];
    for (ssize_t count = 0; failure == 0 && (count = read(pipeEnds[0], block, sizeof(block))) != 0;) {
        if (count > 0) {
            result.output.append(block, std::size_t(count));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    // The usage of a child that has ended takes in that of the children that it waited for.
    rusage usage{};
    pid_t ended = -1;
    while (failure == 0 && (ended = wait4(child, &status, 0, &usage)) < 0 && errno == EINTR) {
    }
    if (failure == 0 && ended == child) {
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.peakMemory = std::int64_t(usage.ru_maxrss) * 1024;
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
