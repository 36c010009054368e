#include "standins/engine/src/volumes/vdbcopy.h"

#include <engine/openvdb.h>
#include <windows/paths.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Tamrix::Engine {

namespace {

/// Of the reader's reason, at most this much is kept.
constexpr std::size_t MOST_REASON = 4096;
constexpr const char* READER = "tamrix-vdb-reader";
/// A copy of at least this many bytes is given back on a thread of its own.
constexpr std::uint64_t RELEASED_APART = std::uint64_t(64) << 20;

/// The copies being given back on threads of their own. When the library goes, it waits for them, so that no such
/// thread is left running its code.
class PendingReleases {
public:
    ~PendingReleases() {
        std::unique_lock lock(mutex);
        allDone.wait(lock, [this] { return count == 0; });
    }

    void begin() {
        const std::lock_guard lock(mutex);
        ++count;
    }
    void end() {
        const std::lock_guard lock(mutex);
        --count;
        allDone.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable allDone;
    int count = 0;
};

PendingReleases pendingReleases;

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

/// How the reader ended.
struct Outcome {
    /// What it wrote to its standard output, or why it could not be run.
    std::string reason;
    bool ran = false;
    /// Its exit status; -1 when a signal ended it.
    int status = -1;
    /// It was ended for taking too long.
    bool late = false;
};

/// How long the reader may take by the clock: twice the processor time that it has on one thread, so that a busy
/// machine does not end it early, while one that blocks holds nothing for long.
constexpr std::int64_t BASE_SECONDS = 10;
constexpr std::uint64_t BYTES_PER_SECOND = std::uint64_t(4) << 20;

std::int64_t secondsFor(const std::string& realPath) {
    struct stat status {};
    const std::uint64_t bytes = stat(realPath.c_str(), &status) == 0 ? std::uint64_t(status.st_size) : 0;
    return BASE_SECONDS + std::int64_t(bytes / BYTES_PER_SECOND);
}

/// Runs the reader with the copy as its descriptor 3, and waits for it, no longer than the seconds.
Outcome runReader(const std::vector<std::string>& arguments, const int copy, const std::int64_t seconds) {
    Outcome outcome;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        outcome.reason = "no pipe to the reader can be made";
        return outcome;
    }
    Descriptor readEnd{ends[0]};
    Descriptor writeEnd{ends[1]};
    // Out of the way of the three standard descriptors and of the copy's place in the reader.
    Descriptor output{fcntl(writeEnd.value, F_DUPFD_CLOEXEC, VdbLayout::COPY_DESCRIPTOR + 1)};
    Descriptor written{fcntl(copy, F_DUPFD_CLOEXEC, VdbLayout::COPY_DESCRIPTOR + 1)};
    Descriptor nothing{open("/dev/null", O_RDWR | O_CLOEXEC)};
    if (output.value < 0 || written.value < 0 || nothing.value < 0) {
        outcome.reason = std::string("the reader cannot be given its descriptors: ") + std::strerror(errno);
        return outcome;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    // The child shares this memory until it runs the reader, and calls nothing but the system there. It asks to be
    // killed when this thread ends before the reader runs a single instruction of its own, and gives up when that has
    // happened already.
    volatile int startError = 0;
    const pid_t child = vfork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) {
            _exit(127);
        }
        // What the reader's libraries say of a damaged file is not ours to show. The copy alone is inherited; every
        // other descriptor of the engine closes on exec.
        if (dup2(nothing.value, STDIN_FILENO) < 0 || dup2(output.value, STDOUT_FILENO) < 0 ||
            dup2(nothing.value, STDERR_FILENO) < 0 || dup2(written.value, VdbLayout::COPY_DESCRIPTOR) < 0) {
            startError = errno;
            _exit(127);
        }
        execve(argv[0], argv.data(), environ);
        startError = errno;
        _exit(127);
    }
    if (child < 0 || startError != 0) {
        const int error = child < 0 ? errno : startError;
        if (child > 0) {
            while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        outcome.reason = "the reader " + arguments[0] + " cannot be started: " + std::strerror(error);
        return outcome;
    }
    close(output.value);
    output.value = -1;
    close(writeEnd.value);
    writeEnd.value = -1;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    const auto millisecondsLeft = [deadline] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    };
    bool late = false;
    char buffer[512];
    for (;;) {
        pollfd waiting{readEnd.value, POLLIN, 0};
        const std::int64_t left = millisecondsLeft();
        const int ready = left > 0 ? poll(&waiting, 1, int(std::min<std::int64_t>(left, 1 << 30))) : 0;
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            late = true;
            break;
        }
        const ssize_t count = ready < 0 ? -1 : read(readEnd.value, buffer, sizeof(buffer));
        if (count > 0) {
            outcome.reason.append(
                buffer, std::min(std::size_t(count), MOST_REASON - std::min(outcome.reason.size(), MOST_REASON)));
        } else if (count == 0 || errno != EINTR) {
            break;
        }
    }
    int status = 0;
    pid_t ended = 0;
    for (;;) {
        if (late) {
            kill(child, SIGKILL);
        }
        ended = waitpid(child, &status, late ? 0 : WNOHANG);
        if (ended < 0 && errno == EINTR) {
            continue;
        }
        if (ended != 0) {
            break;
        }
        // It closed its output but goes on: it has the rest of its time to end.
        late = millisecondsLeft() <= 0;
        if (!late) {
            usleep(2000);
        }
    }
    // A reader whose end cannot be learned has not read the file.
    outcome.ran = ended == child;
    outcome.late = late;
    outcome.status = outcome.ran && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

} // namespace

String quotedVdbPath(const Io::Path& path) {
    return u"'" + path.shownStr() + u'\'';
}

VdbCopy::VdbCopy(const Io::Path& source, const Content content, const Stack<String>& gridNames) : source(source) {
    descriptor = memfd_create("tamrix-vdb-copy", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (descriptor < 0) {
        fail(std::string("no room for its copy can be made: ") + std::strerror(errno));
    }
    const std::string realPath = WindowsStandin::realPath(source.nativeStr().view());
    const std::int64_t seconds = secondsFor(realPath);
    std::vector<std::string> arguments{readerProgram(), content == Content::DESCRIPTIONS ? "describe" : "load",
                                       std::to_string(getpid()), realPath};
    for (const String& gridName : gridNames) {
        if (!gridName.isEmpty()) {
            arguments.push_back(gridName.toStdString());
        }
    }
    Outcome outcome = runReader(arguments, descriptor, seconds);
    if (!outcome.ran) {
        fail(outcome.reason.empty() ? "the reader's end cannot be learned" : outcome.reason);
    }
    if (outcome.late) {
        fail("its reader did not end within " + std::to_string(seconds) + " seconds");
    }
    if (outcome.status != 0) {
        // The reader names the reason when it refuses the file itself; a sanitizer's report or a limit leaves none.
        fail(outcome.status == 1 && !outcome.reason.empty()
                 ? outcome.reason
                 : "the file is damaged or claims more than its length holds");
    }
    // Nothing may change the copy any more, not even a process that the reader left behind.
    if (fcntl(descriptor, F_ADD_SEALS, F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE) != 0) {
        fail("its copy is still being written by another process");
    }
    struct stat status {};
    char* end = nullptr;
    errno = 0;
    const unsigned long long claimed = std::strtoull(outcome.reason.c_str(), &end, 10);
    if (fstat(descriptor, &status) != 0 || outcome.reason.empty() || errno != 0 || *end != '\0' ||
        std::uint64_t(status.st_size) != claimed) {
        fail("its reader ended without writing the whole copy");
    }
    length = claimed;
    // Sealed, the copy can neither change nor shrink under its mapping. The engine's threads read it where it lies,
    // rather than each through a copy of its own.
    if (length > 0) {
        void* const whole = mmap(nullptr, length, PROT_READ, MAP_SHARED, descriptor, 0);
        if (whole == MAP_FAILED) {
            fail(std::string("its copy cannot be read: ") + std::strerror(errno));
        }
        mapped = static_cast<const char*>(whole);
    }
    takeRecords();
}

VdbCopy::~VdbCopy() {
    const auto release = [mapped = mapped, length = length, descriptor = descriptor] {
        if (mapped) {
            munmap(const_cast<char*>(mapped), length);
        }
        if (descriptor >= 0) {
            close(descriptor);
        }
    };
    // Giving a large copy's pages back to the system takes a while, which the thread that read it need not wait for.
    if (length >= RELEASED_APART) {
        pendingReleases.begin();
        try {
            std::thread([release] {
                release();
                pendingReleases.end();
            }).detach();
            return;
        } catch (const std::system_error&) {
            pendingReleases.end();
        }
    }
    release();
}

void VdbCopy::fail(const std::string& reason) const {
    throw OpenVdbException(u"Unable to read OpenVDB file " + quotedVdbPath(source) + u": " + String::fromUtf8(reason));
}

const char* VdbCopy::view(const std::uint64_t offset, const std::size_t bytes) const {
    if (offset > length || bytes > length - offset) {
        fail("its copy is damaged");
    }
    return mapped + offset;
}

void VdbCopy::read(const std::uint64_t offset, void* const into, const std::size_t bytes) const {
    if (bytes > 0) {
        std::memcpy(into, view(offset, bytes), bytes);
    }
}

const VdbCopy::Grid* VdbCopy::find(const std::string& name) const {
    for (const Grid& grid : entries) {
        if (grid.name == name) {
            return &grid;
        }
    }
    return nullptr;
}

void VdbCopy::takeRecords() {
    VdbLayout::CopyHeader header{};
    read(0, &header, sizeof(header));
    if (std::memcmp(header.magic, VdbLayout::MAGIC, sizeof(header.magic)) != 0 || header.totalBytes != length ||
        header.gridCount > length / sizeof(VdbLayout::GridRecord)) {
        fail("its copy is damaged");
    }
    std::uint64_t offset = sizeof(header);
    for (std::uint64_t index = 0; index < header.gridCount; ++index) {
        Grid& grid = entries.emplace_back();
        read(offset, &grid.record, sizeof(grid.record));
        offset += sizeof(grid.record);
        const VdbLayout::GridRecord& record = grid.record;
        if (record.kind > VdbLayout::OTHER || record.mapKind > VdbLayout::FRUSTUM || record.boxEmpty > 1 ||
            record.nameBytes > VdbLayout::MOST_NAME_BYTES ||
            (record.kind == VdbLayout::OTHER && (record.tileCount != 0 || record.leafCount != 0))) {
            fail("its copy is damaged");
        }
        grid.name.resize(record.nameBytes);
        read(offset, grid.name.data(), grid.name.size());
        offset += VdbLayout::paddedName(record.nameBytes);
        grid.tilesAt = offset;
        if (offset > length || record.tileCount > (length - offset) / sizeof(VdbLayout::TileRecord)) {
            fail("its copy is damaged");
        }
        offset += record.tileCount * sizeof(VdbLayout::TileRecord);
        grid.leavesAt = offset;
        if (record.leafCount > (length - offset) / VdbLayout::leafBytes(record.kind)) {
            fail("its copy is damaged");
        }
        offset += record.leafCount * VdbLayout::leafBytes(record.kind);
    }
    if (offset != length) {
        fail("its copy is damaged");
    }
}

} // namespace Tamrix::Engine
