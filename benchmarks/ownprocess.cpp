#include "benchmarks/ownprocess.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <spawn.h>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Bench {

namespace {

constexpr std::string_view TRIAL_OPTION = "--process-trial=";
/// The lines on which a trial's process tells how long the trial took and the most that it held.
constexpr std::string_view SECONDS_LINE = "process-trial-seconds: ";
constexpr std::string_view PEAK_LINE = "process-trial-peak-kib: ";

std::map<std::string, std::function<double()>>& getTrials() {
    static std::map<std::string, std::function<double()>> trials;
    return trials;
}

/// Everything that the process wrote to the pipe until it closed it.
std::string readAll(const int pipe) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(pipe, buffer, sizeof(buffer))) != 0;) {
        if (got > 0) {
            text.append(buffer, std::size_t(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    return text;
}

double readNumber(const std::string& output, const std::string_view line) {
    const std::size_t found = output.rfind(line);
    if (found == std::string::npos) {
        throw std::runtime_error("The trial's process did not write its \"" + std::string(line) + "\": " + output);
    }
    return std::stod(output.substr(found + line.size()));
}

/// Not the peak that the system tells the parent: that counts what the process held before it started this program.
double getOwnPeakKibibytes() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != "VmHWM:";) {
    }
    double kibibytes = 0.0;
    status >> kibibytes;
    return kibibytes;
}

} // namespace

void registerProcessTrial(const std::string& name, std::function<double()> trial) {
    getTrials().insert_or_assign(name, std::move(trial));
}

ProcessResult runInOwnProcess(const std::string& name) {
    if (!getTrials().contains(name)) {
        throw std::invalid_argument("No trial is called " + name);
    }
    int pipes[2];
    if (pipe(pipes) != 0) {
        throw std::runtime_error("No pipe for a trial's process");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipes[0]);
    posix_spawn_file_actions_addclose(&actions, pipes[1]);
    const std::string option = std::string(TRIAL_OPTION) + name;
    char program[] = "/proc/self/exe";
    char* const arguments[] = {program, const_cast<char*>(option.c_str()), nullptr};
    pid_t process = 0;
    const int failed = posix_spawn(&process, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipes[1]);
    if (failed != 0) {
        close(pipes[0]);
        throw std::runtime_error("Could not start a process for " + name);
    }
    const std::string output = readAll(pipes[0]);
    close(pipes[0]);
    int status = 0;
    while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("The process of " + name + " has failed: " + output);
    }
    return {readNumber(output, SECONDS_LINE), readNumber(output, PEAK_LINE) / 1024.0};
}

int runProcessTrialIfAsked(const int argc, char** const argv) {
    if (argc != 2 || !std::string_view(argv[1]).starts_with(TRIAL_OPTION)) {
        return -1;
    }
    const std::string name(std::string_view(argv[1]).substr(TRIAL_OPTION.size()));
    const auto found = getTrials().find(name);
    if (found == getTrials().end()) {
        std::fprintf(stderr, "No trial is called %s\n", name.c_str());
        return 2;
    }
    const double seconds = found->second();
    std::printf("%.*s%.9f\n", int(SECONDS_LINE.size()), SECONDS_LINE.data(), seconds);
    std::printf("%.*s%.0f\n", int(PEAK_LINE.size()), PEAK_LINE.data(), getOwnPeakKibibytes());
    std::fflush(stdout);
    return 0;
}

} // namespace Bench
