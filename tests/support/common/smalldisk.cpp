#include "tests/support/common/smalldisk.h"

#include "tests/support/common/shell.h"

#include <fstream>
#include <gmock/gmock.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace Testing {

namespace {

constexpr const char* FILLER = "filler";

} // namespace

SmallDisk::SmallDisk(std::filesystem::path folder, const std::size_t bytes)
    : folder(std::move(folder)),
      mounted(mount("tamrix-test", this->folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                    ("size=" + std::to_string(bytes)).c_str()) == 0) {}

SmallDisk::~SmallDisk() {
    if (mounted) {
        umount2(folder.c_str(), MNT_DETACH);
    }
}

void SmallDisk::fill() const {
    std::ofstream filler(folder / FILLER, std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {
    }
}

void SmallDisk::makeRoom() const {
    std::filesystem::remove(folder / FILLER);
}

bool runsAsRoot() {
    if (geteuid() == 0) {
        return true;
    }
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    const CommandResult run = runCommand("unshare --user --map-root-user --mount " +
                                         shellWord(std::filesystem::read_symlink("/proc/self/exe")) +
                                         " --gtest_filter=" + shellWord(name) + " --gtest_brief=1 2>&1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("PASSED  ] 1 test"), std::string::npos) << run.output;
    return false;
}

} // namespace Testing
