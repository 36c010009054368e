#include "tamrixlib/io/deflatestream.h"
#include "tamrixlib/io/packfilevfs.h"
#include "tamrixlib/io/packkeystream.h"
#include "tests/support/common/corruption.h"
#include "tests/tamrixlib/io/fixture.h"

namespace Testing {
namespace {

using testing::ElementsAre;

constexpr uint32_t SEED = 0xC0FFEE42;
const std::string MALFORMED = "Could not load object from the stream.";
const std::string CUT_SHORT = "Could not extract the required number of bytes from the input stream";

template <typename T>
std::string stored(const T value) {
    return {reinterpret_cast<const char*>(&value), sizeof(T)};
}

std::string compressed(const std::string& text) {
    ArrayOutputStream bytes;
    DeflateOutputStream(makeAuto<ForwardingBinaryOutputStream>(bytes)).write(text.data(), std::ssize(text));
    return textOf(bytes.data());
}

std::string scrambled(std::string bytes) {
    applyPackKeystream(mixPackSeed(SEED), reinterpret_cast<uint8_t*>(bytes.data()), std::ssize(bytes));
    return bytes;
}

/// The packing tool.
struct Pack {
    std::string data;
    std::string index;

    Pack& record(const std::string& path, const int64_t storedSize, const int64_t unpackedSize,
                 const bool isCompressed) {
        index += path + '\0' + stored(storedSize) + stored(unpackedSize) + stored(isCompressed);
        return *this;
    }

    Pack& add(const std::string& path, const std::string& content, const bool compress = false) {
        const std::string bytes = compress ? compressed(content) : content;
        data += bytes;
        return record(path, std::ssize(bytes), std::ssize(content), compress);
    }

    std::string bytes() const {
        const std::string region = index.empty() ? "" : scrambled(compressed(index));
        return stored(0x36548521) + stored(SEED) + scrambled(data) + region + stored(region.size());
    }
};

Pack samplePack() {
    return Pack()
        .add("a/b.txt", "replaced")
        .add("a\\d\\e.txt", "")
        .add("a/c.dds", std::string(300, 'c'), true)
        .add("a/F.TXT", "", true)
        .add("ab/ž.txt", "ž")
        .add("a/b.txt", "0123456789");
}

std::string contentIn(const VirtualFileSystem& system, const Path& path) {
    return readRest(*system.openForReading(path));
}

void readEverything(const std::string& bytes) {
    const PackFileVfs pack(bytesOf(bytes));
    for (const Path& path : pack.getFiles(Path(), GetFiles::RECURSIVE, {})) {
        contentIn(pack, path);
    }
}

using Vfs = FolderTest;

TEST_F(Vfs, CombinedSystemReadsAPackBehindAFolder) {
    const Path loose = makeFile(u"loose/a/b.txt", "override");
    const Path packFile = makeFile(u"assets.pack", samplePack().bytes());
    CombinedVfs combined;
    EXPECT_EQ(failureOf([&] { combined.openForReading(loose); }), accessError(loose));
    combined.addSystem(makeShared<DirectoryVfs>(folder / u"loose"));
    combined.addSystem(makeShared<PackFileVfs>(packFile));
    combined.addSystem(makeShared<SystemVfs>());

    const std::tuple<Path, std::string, uint64_t> cases[] = {
        {Path(u"a/b.txt"), "override", fileId(loose)},
        {Path(u"a/c.dds"), std::string(300, 'c'), 2},
        {Path(u"ab\\ž.txt"), "ž", 4},
        {loose, "override", fileId(loose)},
    };
    for (const auto& [path, content, id] : cases) {
        EXPECT_TRUE(combined.fileExists(path));
        EXPECT_EQ(contentIn(combined, path), content);
        EXPECT_EQ(combined.fileSize(path), std::ssize(content));
        EXPECT_EQ(combined.fileId(path), id);
    }
    EXPECT_THAT(combined.getFiles(Path(u"a"), {}, {u"txt"}), ElementsAre(loose, Path(u"a/b.txt")));

    const Path missing(u"a/C.dds");
    EXPECT_FALSE(combined.fileExists(missing));
    EXPECT_EQ(combined.fileSize(missing), -1);
    EXPECT_EQ(failureOf([&] { combined.fileId(missing); }), accessError(missing));
}

TEST_F(Vfs, PackListsAndOpensItsMembers) {
    const std::string bytes = samplePack().bytes();
    const PackFileVfs pack(bytesOf(bytes));
    EXPECT_THAT(pack.getFiles(Path(u"a"), {}, {}), ElementsAre(Path(u"a/F.TXT"), Path(u"a/b.txt"), Path(u"a/c.dds")));
    EXPECT_THAT(pack.getFiles(Path(u"a"), GetFiles::RECURSIVE, {u"TXT"}),
                ElementsAre(Path(u"a/b.txt"), Path(u"a/d/e.txt")));
    EXPECT_EQ(pack.fileId(Path(u"a/b.txt")), 5u);
    EXPECT_EQ(failureOf([&] { pack.fileId(Path(u"x")); }), "PackFileVfs::fileId() - fileName not recognized.");
    EXPECT_EQ(contentIn(pack, Path(u"a/d/e.txt")), "");
    EXPECT_EQ(contentIn(pack, Path(u"a/F.TXT")), "");

    const auto member = pack.openForReading(Path(u"a/b.txt"));
    member->seekgImpl(6, SeekOrigin::BEGIN);
    EXPECT_EQ(readSome(*member, 2), "67");
    member->seekgImpl(-7, SeekOrigin::CURRENT);
    EXPECT_EQ(readRest(*member), "123456789");
    member->seekgImpl(0, SeekOrigin::END);
    EXPECT_FALSE(member->eof());
    EXPECT_EQ(failureOf([&] { member->seekgImpl(1, SeekOrigin::END); }), "Error seeking packed file stream");

    EXPECT_THAT(PackFileVfs(bytesOf(Pack().bytes())).getFiles(Path(), GetFiles::RECURSIVE, {}), ElementsAre());
}

TEST_F(Vfs, PackIsKnownByItsGuard) {
    const Path other = makeFile(u"other", "another kind of file");
    EXPECT_TRUE(PackFileVfs::isPackFile(makeFile(u"pack", Pack().bytes())));
    EXPECT_FALSE(PackFileVfs::isPackFile(other));
    EXPECT_FALSE(PackFileVfs::isPackFile(makeFile(u"short", "\x21\x85")));
    EXPECT_FALSE(PackFileVfs::isPackFile(folder / u"missing"));
    EXPECT_EQ(failureOf([&] { PackFileVfs{other}; }), "checkGuard() failed. Guard: 911508769");
}

TEST_F(Vfs, KeystreamFollowsTheFormatAndTheSetting) {
    const PackKey usual = getPackKey();
    const std::string usualPack = samplePack().bytes();
    setPackKey({{1, 2, 3, 4}, {5, 6}, 7});
    // Worked out with a separate implementation of the format.
    EXPECT_EQ(scrambled(std::string(8, 0)), "\x8A\x6F\xB1\xE9\x65\xBD\xBD\xE0");
    EXPECT_EQ(failureOf([&] { readEverything(usualPack); }), "Error while uncompressing data");
    setPackKey(usual);
}

TEST_F(Vfs, PackWithAWrongIndexFails) {
    constexpr int64_t HUGE_SIZE = int64_t{1} << 60;
    const std::string five = compressed("12345");
    const std::pair<std::string, std::string> cases[] = {
        {"", MALFORMED},
        {Pack().bytes().substr(0, 8), MALFORMED},
        {Pack().bytes().substr(0, 8) + stored(HUGE_SIZE), MALFORMED},
        {Pack{"", std::string("cut\0\1", 5)}.bytes(), MALFORMED},
        {Pack().record("a", HUGE_SIZE, 0, false).bytes(), MALFORMED},
        {Pack().record("a", -1, 0, false).bytes(), MALFORMED},
        {Pack().record("a", 0, -1, true).bytes(), MALFORMED},
        {Pack().add("a", "12345").record("b", 1, 1, false).bytes(), MALFORMED},
        {Pack{five, ""}.record("a", std::ssize(five), 6, true).bytes(), CUT_SHORT},
        {Pack{five, ""}.record("a", std::ssize(five), HUGE_SIZE, true).bytes(), CUT_SHORT},
    };
    for (const auto& [bytes, error] : cases) {
        EXPECT_EQ(failureOf([&] { readEverything(bytes); }), error);
    }
}

TEST_F(Vfs, PackThatIsCutWhileInUseYieldsNoMadeUpBytes) {
    const Path path = makeFile(u"pack", Pack().add("a", "0123456789").bytes());
    const PackFileVfs pack(path);
    std::filesystem::resize_file(realPathOf(path), 12);
    EXPECT_EQ(failureOf([&] { contentIn(pack, Path(u"a")); }), CUT_SHORT);
}

TEST_F(Vfs, PackSurvivesCorruption) {
    const std::vector<std::string> errors = {MALFORMED, CUT_SHORT, "checkGuard() failed",
                                             "Error while uncompressing data"};
    const Pack sample = samplePack();
    expectSurvivesCorruption(sample.bytes(), readEverything, errors);
    // The checksum of the index stops nearly all damage to the file, so damage the records behind it too.
    expectSurvivesCorruption(
        sample.index,
        [&](const std::string& index) {
            readEverything(Pack{sample.data, index}.bytes());
        },
        errors);
}

} // namespace
} // namespace Testing
