#include "tests/host/files/writer/noise.h"
#include "tests/host/files/writer/rowsformat.h"
#include "tests/support/common/shell.h"
#include "tests/support/common/smalldisk.h"
#include "tests/support/host/hosttest.h"

#include <host/bitmapfiles.h>
#include <host/log.h>
#include <host/scenefile.h>
#include <windows/paths.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Testing {
namespace {

namespace fs = std::filesystem;
using testing::UnorderedElementsAreArray;

constexpr const char* EXTENSIONS[] = {"png", "jpg", "exr", "hdr", "tif", "tga", "bmp"};

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

MSTR nativeOf(const fs::path& file) {
    return WindowsStandin::nativePath(file.string());
}

class FileCommits : public HostTest {
protected:
    static bool save(Bitmap& bitmap, const fs::path& file) {
        return HostStandin::saveImage(bitmap, BitmapInfo(nativeOf(file)));
    }
};

TEST_F(FileCommits, OnAFullDiskEveryFormatFailsAndKeepsThePictureAndItsLink) {
    if (!runsAsRoot()) {
        return;
    }
    const SmallDisk disk(WindowsStandin::realPath(scratchPath(u"").str()), 4 << 20);
    ASSERT_TRUE(disk.isMounted()) << std::strerror(errno);
    const OwnedBitmap old = noise(7, 8, 8), large = noise(8, 400, 300);
    for (const std::string extension : EXTENSIONS) {
        SCOPED_TRACE(extension);
        const fs::path picture = disk.folder / ("picture." + extension), link = disk.folder / ("link." + extension);
        ASSERT_TRUE(save(*old, picture));
        fs::create_symlink(picture.filename(), link);
        const std::string before = bytesOf(picture);
        const std::vector<std::string> names = namesIn(disk.folder);

        disk.fill();
        HostStandin::takeLog();
        EXPECT_FALSE(save(*large, picture));
        EXPECT_FALSE(save(*large, link));
        EXPECT_THAT(HostStandin::takeLog(), testing::SizeIs(2)) << "each failure is told";
        EXPECT_EQ(bytesOf(picture), before);
        EXPECT_TRUE(fs::is_symlink(link));
        disk.makeRoom();
        EXPECT_THAT(namesIn(disk.folder), UnorderedElementsAreArray(names)) << "nothing is left lying about";

        ASSERT_TRUE(save(*large, link));
        EXPECT_TRUE(fs::is_symlink(link));
        BitmapInfo info(nativeOf(picture));
        const OwnedBitmap loaded(TheManager->Load(&info));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->Width(), 400);
        fs::remove(picture);
        fs::remove(link);
    }
}

/// The writer program, reporting each file that it finished.
class Writer {
public:
    Writer(const char* mode, const fs::path& file) {
        int pipeEnds[2];
        EXPECT_EQ(pipe(pipeEnds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const std::string native = nativeOf(file).ToUTF8();
        const char* arguments[] = {PICTURE_WRITER, mode, native.c_str(), nullptr};
        EXPECT_EQ(posix_spawn(&process, PICTURE_WRITER, &actions, nullptr, const_cast<char**>(arguments), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        output = pipeEnds[0];
    }
    Writer(const Writer&) = delete;
    ~Writer() {
        kill();
        close(output);
    }

    /// Waits for the next line, "written" or "failed"; empty when the program ended or said nothing for long.
    std::string nextLine() {
        std::string line;
        char next = 0;
        pollfd wanted{output, POLLIN, 0};
        while (poll(&wanted, 1, 60'000) == 1 && read(output, &next, 1) == 1 && next != '\n') {
            line += next;
        }
        return line;
    }

    /// Kills the program at a random moment of its next write, once a first write showed how long one takes.
    void killWhileWriting(std::mt19937& random) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(nextLine(), "written");
        const auto oneWrite = std::chrono::steady_clock::now() - start;
        ASSERT_EQ(nextLine(), "written");
        std::this_thread::sleep_for(std::uniform_real_distribution<double>(0., 1.)(random) * oneWrite);
        kill();
    }

    void kill() {
        if (process > 0) {
            ::kill(process, SIGKILL);
            waitpid(process, nullptr, 0);
            process = 0;
        }
    }

private:
    pid_t process = 0;
    int output = -1;
};

/// Runs the writer only to start the host, which is when the files of killed writers are cleared away.
void startAgain() {
    const char* arguments[] = {PICTURE_WRITER, nullptr};
    pid_t process = 0;
    ASSERT_EQ(posix_spawn(&process, PICTURE_WRITER, nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
    int status = 0;
    waitpid(process, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(FileCommits, AKilledWriterLeavesTheOldPictureOrTheWholeNewOneAndTheNextStartClearsUp) {
    constexpr int KILLS_PER_FORMAT = 6;
    const fs::path references = WindowsStandin::realPath(scratchPath(u"").str());
    const fs::path folder = WindowsStandin::realPath(scratchPath(u"").str());
    std::mt19937 random(16);
    // Temporary files that kills left: they show that the kills fell while a file was written.
    std::ptrdiff_t strays = 0;
    // Formats whose files are the same bytes each time they are written.
    for (const std::string extension : {"png", "jpg", "bmp"}) {
        SCOPED_TRACE(extension);
        const std::string name = "picture." + extension;
        std::vector<std::string> whole;
        for (const unsigned seed : {1U, 2U}) {
            ASSERT_TRUE(save(*noise(seed), references / (std::to_string(seed) + "." + extension)));
            whole.push_back(bytesOf(references / (std::to_string(seed) + "." + extension)));
        }
        for (int kill = 0; kill < KILLS_PER_FORMAT; ++kill) {
            Writer writer("picture", folder / name);
            ASSERT_NO_FATAL_FAILURE(writer.killWhileWriting(random));
            const std::string left = bytesOf(folder / name);
            EXPECT_TRUE(std::ranges::count(whole, left) == 1) << "kill " << kill << " left " << left.size() << " bytes";
        }
        strays += std::ssize(namesIn(folder)) - 1;
        startAgain();
        EXPECT_THAT(namesIn(folder), testing::ElementsAre(name));
        fs::remove(folder / name);
    }
    EXPECT_GT(strays, 0);
    EXPECT_TRUE(fs::is_empty(fs::path(getenv("TAMRIX_HOME")) / "unfinished"));
}

TEST_F(FileCommits, AFormatThatWritesInPlaceAndIsKilledHasItsPictureBackAtTheNextStart) {
    const fs::path references = WindowsStandin::realPath(scratchPath(u"").str());
    const fs::path folder = WindowsStandin::realPath(scratchPath(u"").str());
    std::vector<std::string> whole;
    for (const unsigned seed : {1U, 2U}) {
        ASSERT_TRUE(save(*noise(seed), references / (std::to_string(seed) + ".rows")));
        whole.push_back(bytesOf(references / (std::to_string(seed) + ".rows")));
    }
    std::mt19937 random(18);
    // Copies that kills left: they show that the kills fell while a picture was written over.
    std::ptrdiff_t copies = 0;
    for (int kill = 0; kill < 6; ++kill) {
        Writer writer("picture", folder / "picture.rows");
        ASSERT_NO_FATAL_FAILURE(writer.killWhileWriting(random));
        copies += std::ssize(namesIn(folder)) - 1;
        startAgain();
        EXPECT_THAT(namesIn(folder), testing::ElementsAre("picture.rows")) << "kill " << kill;
        EXPECT_EQ(std::ranges::count(whole, bytesOf(folder / "picture.rows")), 1) << "kill " << kill;
    }
    EXPECT_GT(copies, 0);
    EXPECT_TRUE(fs::is_empty(fs::path(getenv("TAMRIX_HOME")) / "unfinished"));
}

TEST_F(FileCommits, AKilledSceneSaveLeavesAWholeSceneAndTheNextStartClearsUp) {
    const fs::path folder = WindowsStandin::realPath(scratchPath(u"").str());
    std::mt19937 random(17);
    for (int kill = 0; kill < 8; ++kill) {
        Writer writer("scene", folder / "scene.max");
        ASSERT_EQ(writer.nextLine(), "written");
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 3000)(random)));
        writer.kill();
        EXPECT_NO_THROW(HostStandin::loadScene(nativeOf(folder / "scene.max")));
    }
    startAgain();
    EXPECT_THAT(namesIn(folder), testing::ElementsAre("scene.max"));
}

} // namespace
} // namespace Testing
