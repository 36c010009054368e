#include "tamrixlib/io/filestream.h"
#include "tamrixlib/io/filesystem.h"
#include "tests/tamrixlib/io/fixture.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace Testing {
namespace {

using testing::ElementsAre;
using FileSystem = FolderTest;

struct Recorder : FileSystemObserver {
    void onDirectoryCreated(const Path& path) override { created.push_back(path); }

    std::vector<Path> created;
};

TEST_F(FileSystem, TellsWhatAPathIs) {
    struct Case {
        Path path;
        bool isFile, isFolder, isLink;
        int64_t size;
    };
    const Case cases[] = {
        {makeFile(u"file", "abc"), true, false, false, 3},
        {folder, false, true, false, -1},
        {makeLink(u"to-file", folder / u"file"), true, false, true, 3},
        {makeLink(u"to-folder", folder), false, true, true, -1},
        {folder / u"missing/file", false, false, false, -1},
        {folder / u"file/below", false, false, false, -1},
        {Path(), false, false, false, -1},
        {folder / u"rejected?", false, true, true, -1},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.path.genericStr());
        EXPECT_EQ(fileExists(expected.path), expected.isFile);
        EXPECT_EQ(dirExists(expected.path), expected.isFolder);
        EXPECT_EQ(pathExists(expected.path), expected.isFile || expected.isFolder);
        EXPECT_EQ(isLink(expected.path), expected.isLink);
        EXPECT_EQ(fileSize(expected.path), expected.size);
        EXPECT_EQ(fileIsEmptyOrNonExistent(expected.path), !expected.isFile);
    }
    EXPECT_TRUE(fileIsEmptyOrNonExistent(makeFile(u"empty")));
    EXPECT_EQ(fileId(folder / u"file"), fileId(folder / u"to-file"));
    EXPECT_NE(fileId(folder / u"file"), fileId(folder / u"empty"));
    EXPECT_EQ(failureOf([&] { fileId(folder / u"none"); }), accessError(folder / u"none"));
}

TEST_F(FileSystem, ReadsTimeStampsOfFilesThatNobodyWrites) {
    const Path path = makeFile(u"a");
    const timespec accessedAndWritten[] = {{0, 0}, {1, 500}};
    ASSERT_EQ(utimensat(AT_FDCWD, realPathOf(path).c_str(), accessedAndWritten, 0), 0);
    constexpr uint64_t YEAR_1970 = 116'444'736'000'000'000;
    EXPECT_EQ(getFileTimeStamp(path, TimeStampType::LAST_ACCESS).value().value, YEAR_1970);
    EXPECT_EQ(getFileTimeStamp(path, TimeStampType::LAST_WRITE).value().value, YEAR_1970 + 10'000'005);
    EXPECT_FALSE(getFileTimeStamp(folder, TimeStampType::LAST_WRITE));
    EXPECT_THAT(failureOf([&] { getFileTimeStamp(path, TimeStampType(3)); }), testing::StartsWith("STOP@"));

    const FileOutputStream writer(path);
    EXPECT_FALSE(getFileTimeStamp(path, TimeStampType::LAST_WRITE));
}

TEST_F(FileSystem, NamesFiles) {
    EXPECT_EQ(getPathAs8BitCharacters(makeFile(u"žal")).view(), folder.nativeStr().toStdString() + "\\_al");
    EXPECT_TRUE(getPathAs8BitCharacters(folder / u"missing").isEmpty());

    EXPECT_EQ(getUniqueFileName(folder / u"a.txt"), folder / u"a.txt");
    makeFile(u"a (1).txt");
    EXPECT_EQ(getUniqueFileName(makeFile(u"a.txt")), folder / u"a (2).txt");
    EXPECT_EQ(getUniqueFileName(makeFile(u"report")), folder / u"report (1)");
}

TEST_F(FileSystem, MovesOverAFileOnlyWhenAllowed) {
    const Path source = makeFile(u"source", "new");
    const Path target = makeFile(u"target", "old");
    EXPECT_FALSE(moveFile(source, target));
    EXPECT_TRUE(moveFile(source, target, CopyFile::OVERWRITE));
    EXPECT_FALSE(moveFile(source, target, CopyFile::OVERWRITE));
    EXPECT_EQ(contentOf(target), "new");
}

TEST_F(FileSystem, CreatesMissingFoldersAndTellsLiveObservers) {
    const auto recorder = makeShared<Recorder>();
    registerFileSystemObserver(recorder);
    registerFileSystemObserver(makeShared<Recorder>());
    EXPECT_TRUE(createDirs(folder / u"y/z"));
    EXPECT_TRUE(createDirs(folder / u"y/z/"));
    EXPECT_TRUE(createDirs(Path()));
    EXPECT_FALSE(createDirs(makeFile(u"file")));

    const Path onShare = Path(u"//server/share") / folder.fileName();
    std::filesystem::create_directories(realPathOf(onShare.parentDirectory()));
    EXPECT_TRUE(createDirs(onShare));
    EXPECT_THAT(recorder->created, ElementsAre(folder / u"y/", folder / u"y/z/", Path(onShare.genericStr() + u"/")));

    EXPECT_TRUE(createDirs(Path(String::fromUtf8(realPathOf(folder / u"by/real/path")))));
    EXPECT_TRUE(dirExists(folder / u"by/real/path"));
}

TEST_F(FileSystem, ListsByExtension) {
    const Path upper = makeFile(u"a.PNG"), lower = makeFile(u"b.png"), other = makeFile(u"c.jpg");
    const Path first = makeFile(u"x/deep/d.png"), last = makeFile(u"y/e.png");
    EXPECT_THAT(getFiles(folder), ElementsAre(upper, lower, other));
    EXPECT_THAT(getFiles(folder, GetFiles::RECURSIVE, {u"Png"}), ElementsAre(upper, lower, last, first));
    EXPECT_THAT(getFiles(folder, GetFiles::KEEP_EXTENSION_CASE, {u"PNG"}), ElementsAre());
    EXPECT_THAT(getDirs(folder), ElementsAre(folder / u"x", folder / u"y"));
    EXPECT_THAT(getDirs(folder, GetFiles::RECURSIVE), ElementsAre(folder / u"x", folder / u"y", folder / u"x/deep"));

    EXPECT_THAT(resolvePathWildcards((folder / u"?.p*").nativeStr()), ElementsAre(upper, lower));
    EXPECT_THAT(resolvePathWildcards((folder / u"y/*").genericStr()),
                ElementsAre(folder / u"y/.", folder / u"y/..", last));
    EXPECT_THAT(resolvePathWildcards(u""), ElementsAre());
}

TEST_F(FileSystem, ListingFollowsLinksButNotInCircles) {
    const Path own = makeFile(u"tree/own");
    makeFile(u"library/shared");
    makeLink(u"tree/library", folder / u"library");
    makeLink(u"library/back", folder / u"tree");
    EXPECT_THAT(getFiles(folder / u"tree", GetFiles::RECURSIVE), ElementsAre(own, folder / u"tree/library/shared"));
}

TEST_F(FileSystem, DeletingATreeNeverLeavesIt) {
    const Path outside = makeFile(u"outside/keep.exr", "keep");
    const Path inside = makeFile(u"tree/sub/a.exr", "a");
    makeLink(u"tree/sub/link", outside.parentDirectory());
    EXPECT_THAT(pruneDirectory(folder / u"tree", 0, {}), ElementsAre(inside));

    makeFile(u"tree/b");
    makeLink(u"tree/file-link", outside);
    makeLink(u"tree/dangling", folder / u"nothing");
    EXPECT_TRUE(removeDirRecursive(folder / u"tree"));
    EXPECT_TRUE(removeDirRecursive(Path(makeLink(u"start", outside.parentDirectory()).genericStr() + u"/")));
    EXPECT_THAT(getDirs(folder), ElementsAre(folder / u"outside"));

    // A name that only this machine allows, and that would read as a way out.
    makeFile(u"trap/a");
    writeRealFile(realPathOf(folder / u"trap") + "/..\\outside\\keep.exr", "");
    EXPECT_FALSE(removeDirRecursive(folder / u"trap"));
    EXPECT_EQ(contentOf(outside), "keep");
}

TEST_F(FileSystem, AnEmptyPathIsNoFolder) {
    const Path before = workingDirectory();
    const Path file = makeFile(u"a");
    ASSERT_TRUE(setWorkingDirectory(folder));
    EXPECT_THAT(getFiles(Path()), ElementsAre());
    EXPECT_THAT(getDirs(Path()), ElementsAre());
    EXPECT_FALSE(removeDirRecursive(Path()));
    EXPECT_TRUE(fileExists(file));
    ASSERT_TRUE(setWorkingDirectory(before));
}

TEST_F(FileSystem, DeletingATreeStopsAtAFileThatMustStay) {
    makeFile(u"a");
    const Path held = makeFile(u"b"), last = makeFile(u"c");
    {
        const FileInputStream reader(held);
        EXPECT_FALSE(removeDirRecursive(folder));
    }
    std::filesystem::permissions(realPathOf(held), std::filesystem::perms::owner_read);
    EXPECT_FALSE(removeDirRecursive(folder));
    EXPECT_THAT(getFiles(folder), ElementsAre(held, last));
}

TEST_F(FileSystem, PrunesUntilBelowTheBudget) {
    const std::string tenBytes(10, 'x');
    makeFile(u"a.exr", tenBytes);
    const Path b = makeFile(u"b.exr", tenBytes), c = makeFile(u"c.exr", tenBytes), d = makeFile(u"sub/d.exr", tenBytes);
    makeFile(u"notes.txt", tenBytes);
    const PruneSubset subset = {{u"EXR"}, {u"a.exr", u"B.exr"}};
    EXPECT_THAT(pruneDirectory(folder, 41, subset), ElementsAre());
    EXPECT_THAT(pruneDirectory(folder, 30, subset), ElementsAre(b)) << "the protected file counts as freed";
    EXPECT_THAT(pruneDirectory(folder, 0, subset), ElementsAre(c, d));
    EXPECT_THAT(pruneDirectory(folder, 0, {{u"none"}, {}}, PruneDirectory::SPARE_LAST_FILE), ElementsAre());
}

TEST_F(FileSystem, PruningByAgeSparesTheNewest) {
    const auto created = [](const Path& path) { return getFileTimeStamp(path, TimeStampType::CREATION).value(); };
    const Path oldest = makeFile(u"z");
    // The file system's clock ticks slowly.
    while (!(created(oldest) < created(makeFile(u"a")))) {
        ASSERT_TRUE(removeFile(folder / u"a"));
    }
    EXPECT_THAT(pruneDirectory(folder, 0, {}, {PruneDirectory::SORT_BY_CREATION_TIME, PruneDirectory::SPARE_LAST_FILE}),
                ElementsAre(oldest));
}

} // namespace
} // namespace Testing
