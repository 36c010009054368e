#include "tamrixlib/hashes/md5.h"
#include "tamrixlib/hashes/sha256.h"
#include "tamrixlib/hashes/uuid.h"
#include "tests/tamrixlib/io/fixture.h"

#include <windows/diskfaults.h>

namespace Testing {
namespace {

using Hashes = FolderTest;

String digestBy(const std::string& program, const Path& file) {
    const std::string line = runCommand(program + " < " + shellWord(realPathOf(file))).output;
    return String::fromUtf8(line.substr(0, line.find(' ')));
}

TEST_F(Hashes, AgreeWithSha256sumAndMd5sum) {
    // Around the sizes at which the padding needs another block, and beyond one chunk of a file.
    for (const int size : {0, 3, 55, 56, 63, 64, 65, 119, 150'000}) {
        SCOPED_TRACE(size);
        std::string content;
        for (int i = 0; i < size; ++i) {
            content += static_cast<char>(i * 37 + i / 256);
        }
        const Path file = makeFile(u"sample", content);
        const String md5 = digestBy("md5sum", file);
        EXPECT_EQ(getMd5AsString(file), md5);
        EXPECT_EQ(getMd5AsString(bytesOf(content)), md5);
        EXPECT_EQ(getTamrixHash256AsString(bytesOf(content).data(), size), digestBy("sha256sum", file));
    }
}

TEST_F(Hashes, OfATextLeaveOutItsNul) {
    EXPECT_EQ(getMd5AsString("abc"), u"900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(getTamrixHash256AsString("abc"), u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    const Array<uint8_t> digest = getTamrixHash256AsBinary("abc");
    EXPECT_EQ(digest, getTamrixHash256AsBinary(bytesOf("abc").data(), 3));
    EXPECT_EQ(std::tuple(digest.size(), digest.front(), digest.back()), std::tuple(32, 0xBA, 0xAD));
}

TEST_F(Hashes, OfAnUnreadableFileAreEmpty) {
    EXPECT_EQ(getMd5AsString(folder / u"missing"), u"");
    const Path file = makeFile(u"a", "abc");
    const WindowsStandin::FailingDisk disk(WindowsStandin::DiskFault::UNREADABLE);
    EXPECT_EQ(getMd5AsString(file), u"");
}

TEST(Uuid, IsNewEachTime) {
    const String uuid = generateUuidAsString();
    EXPECT_THAT(uuid.toStdString(), testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
    EXPECT_NE(generateUuidAsString(), uuid);
}

} // namespace
} // namespace Testing
