#include "standins/engine/src/volumes/vdbcopy.h"

#include <engine/openvdb.h>
#include <windows/paths.h>

#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Tamrix::Engine {

namespace {

/// Of the reader's reason, at most this much is kept.
constexpr std::size_t MOST_REASON = 4096;
constexpr const char* READER = "tamrix-vdb-reader";

/// The reader program lies beside the engine's library.
std::string readerProgram() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&readerProgram), &info) || !info.dli_fname) {
        return READER;
    }
    return (std::filesystem::path(info.dli_fname).parent_path() / READER).string();
}

/// A descriptor that closes itself.
struct Descriptor {
    int value = -1;
    ~Descriptor() {
        if (value >= 0) {
            close(value);
        }
    }
};

struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

/// How the reader ended.
struct Outcome {
    /// What it wrote to its standard output, or why it could not be run.
    std::string reason;
    bool ran = false;
    /// Its exit status; -1 when a signal ended it.
    int status = -1;
};

Outcome runReader(const std::vector<std::string>& arguments) {
    Outcome outcome;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        outcome.reason = "no pipe to the reader can be made";
        return outcome;
    }
    Descriptor readEnd{ends[0]};
    Descriptor writeEnd{ends[1]};
    SpawnActions setup;
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, writeEnd.value, STDOUT_FILENO);
    // What the reader's libraries say of a damaged file is not ours to show.
    posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &setup.actions, nullptr, argv.data(), environ) != 0) {
        outcome.reason = "the reader " + arguments[0] + " cannot be started";
        return outcome;
    }
    close(writeEnd.value);
    writeEnd.value = -1;
    char buffer[512];
    for (;;) {
        const ssize_t count = read(readEnd.value, buffer, sizeof(buffer));
        if (count > 0) {
            outcome.reason.append(
                buffer, std::min(std::size_t(count), MOST_REASON - std::min(outcome.reason.size(), MOST_REASON)));
        } else if (count == 0 || errno != EINTR) {
            break;
        }
    }
    int status = 0;
    pid_t ended = 0;
    do {
        ended = waitpid(child, &status, 0);
    } while (ended < 0 && errno == EINTR);
    // A reader whose end cannot be learned has not read the file.
    outcome.ran = ended == child;
    outcome.status = outcome.ran && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

} // namespace

String quotedVdbPath(const Io::Path& path) {
    return u"'" + path.nativeStr() + u'\'';
}

VdbCopy::VdbCopy(const Io::Path& source, const Content content, const Stack<String>& gridNames) {
    std::string name = (std::filesystem::temp_directory_path() / "tamrix-vdb-XXXXXX").string();
    const int made = mkstemp(name.data());
    if (made < 0) {
        throw OpenVdbException(u"Unable to read OpenVDB file " + quotedVdbPath(source) +
                               u": no scratch file can be made");
    }
    close(made);
    copy = name;

    std::vector<std::string> arguments{readerProgram(), content == Content::DESCRIPTIONS ? "describe" : "load",
                                       WindowsStandin::realPath(source.nativeStr().view()), copy};
    for (const String& gridName : gridNames) {
        if (!gridName.isEmpty()) {
            arguments.push_back(gridName.toStdString());
        }
    }
    Outcome outcome = runReader(arguments);
    if (!outcome.ran || outcome.status != 0) {
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
        // The reader names the reason when it refuses the file itself; a sanitizer's report or a limit leaves none.
        if (outcome.ran && (outcome.status != 1 || outcome.reason.empty())) {
            outcome.reason = "the file is damaged or claims more than its length holds";
        }
        throw OpenVdbException(u"Unable to read OpenVDB file " + quotedVdbPath(source) + u": " +
                               String::fromUtf8(outcome.reason));
    }
}

VdbCopy::~VdbCopy() {
    std::error_code ignored;
    std::filesystem::remove(copy, ignored);
}

} // namespace Tamrix::Engine
