#include "tamrixlib/io/deflatestream.h"
#include "tamrixlib/io/filestream.h"
#include "tests/support/common/corruption.h"
#include "tests/tamrixlib/io/fixture.h"

#include <windows/diskfaults.h>
#include <windows/files.h>

#include <random>

namespace Testing {
namespace {

using WindowsStandin::DiskFault;
using WindowsStandin::FailingDisk;

/// Longer than the buffers of the deflate streams, even when it is compressed.
std::string longText() {
    std::mt19937 random(1);
    std::string text(500'000, 0);
    std::ranges::generate(text, [&] { return static_cast<char>('a' + random() % 26); });
    return text;
}

std::string deflated(const std::string& text) {
    ArrayOutputStream compressed;
    DeflateOutputStream(makeAuto<ForwardingBinaryOutputStream>(compressed)).write(text.data(), std::ssize(text));
    return textOf(compressed.data());
}

std::string inflated(const std::string& compressed) {
    DeflateInputStream stream(streamOver(compressed));
    return readRest(stream);
}

TEST(MemoryStream, ReadsSeeksAndPutsBack) {
    MemoryInputStream stream("0123456789", 10);
    EXPECT_EQ(readSome(stream, 4), "0123");
    stream.putBack("23", 2);
    EXPECT_EQ(readSome(stream, 8), "23456789");
    EXPECT_FALSE(stream.eof());
    EXPECT_EQ(readSome(stream, 1), "");
    EXPECT_TRUE(stream.eof());

    stream.seekgImpl(-3, SeekOrigin::END);
    EXPECT_FALSE(stream.eof());
    uint16_t value = 0;
    stream >> value;
    EXPECT_EQ(value, '7' | '8' << 8);
    EXPECT_EQ(failureOf([&] { stream >> value; }), "Could not load object from the stream.");

    for (const int64_t offset : {int64_t{1}, int64_t{-11}, std::numeric_limits<int64_t>::max()}) {
        EXPECT_EQ(failureOf([&] { stream.seekgImpl(offset, SeekOrigin::CURRENT); }),
                  "MemoryInputStream: seeking outside memory boundaries.");
    }
    EXPECT_THAT(failureOf([&] { stream.seekgImpl(0, SeekOrigin(3)); }), testing::StartsWith("STOP@"));
    EXPECT_EQ(failureOf([] { MemoryInputStream().eof(); }), "Using uninitialized MemoryInputStream");
}

TEST(MemoryStream, WritesWhatFitsAndThenThrows) {
    std::string block = "......";
    MemoryOutputStream stream(block.data(), 4);
    stream.seekpImpl(-2, SeekOrigin::END);
    EXPECT_EQ(failureOf([&] { stream.write("abc", 3); }), "MemoryInputStream: writing outside memory boundaries.");
    EXPECT_EQ(block, "..ab..");
    EXPECT_EQ(stream.tellp(), 4);
    EXPECT_EQ(failureOf([&] { stream.seekpImpl(5, SeekOrigin::BEGIN); }),
              "MemoryOutputStream: seeking outside memory boundaries.");
}

TEST(ArrayStream, OverwritesExtendsAndSeeksBackFromItsEnd) {
    ArrayOutputStream stream;
    EXPECT_EQ(stream.data().data(), nullptr);
    stream.write("abc", 3);
    stream.seekpImpl(1, SeekOrigin::END);
    stream.write("XY", 2);
    EXPECT_EQ(textOf(stream.data()), "abXY");

    stream.seekpImpl(-1, SeekOrigin::BEGIN);
    EXPECT_THAT(failureOf([&] { stream.write("!", 1); }), testing::StartsWith("STOP@"));
}

using FileStream = FolderTest;

TEST_F(FileStream, BackslashPathWithNonAsciiLettersOpensTheRealFile) {
    const std::string real = WindowsStandin::tamrixHome() + "/drive_c/Příliš žluťoučký";
    std::filesystem::create_directory(real);
    writeRealFile(real + "/木材 🌲.txt", "oak");

    FileInputStream input(Path(u"C:\\Příliš žluťoučký\\木材 🌲.txt"));
    EXPECT_EQ(readRest(input), "oak");
    FileOutputStream(Path(u"C:\\Příliš žluťoučký\\Ø.txt")).write("ash", 3);
    EXPECT_EQ(readRealFile(real + "/Ø.txt"), "ash");
}

TEST_F(FileStream, ReadsAndSeeksWithinTheFile) {
    const Path path = makeFile(u"a", "0123456789");
    FileInputStream stream(path);
    EXPECT_EQ(readSome(stream, 10), "0123456789");
    EXPECT_FALSE(stream.eof());
    EXPECT_EQ(readSome(stream, 1), "");
    EXPECT_TRUE(stream.eof());

    stream.seekgImpl(-3, SeekOrigin::END);
    EXPECT_EQ(readSome(stream, 2), "78");
    stream.putBack("8", 1);
    EXPECT_EQ(stream.tellg(), 8);
    for (const int offset : {3, -9}) {
        EXPECT_EQ(failureOf([&] { stream.seekgImpl(offset, SeekOrigin::CURRENT); }), accessError(path));
    }
    EXPECT_EQ(readRest(stream), "89");
}

TEST_F(FileStream, AppendsOrRewrites) {
    const Path path = makeFile(u"a", "old");
    FileOutputStream stream(path, FileOutputStream::Open::APPEND);
    EXPECT_EQ(stream.tellp(), 3);
    stream.write("er", 2);
    EXPECT_EQ(stream.tellp(), 5);
    stream.close();
    EXPECT_EQ(contentOf(path), "older");

    stream.open(path);
    stream.write("new", 3);
    stream.seekpImpl(-1, SeekOrigin::CURRENT);
    stream.write("t", 1);
    stream.flush();
    EXPECT_EQ(contentOf(path), "net");
}

TEST_F(FileStream, IsOpenOrClosed) {
    const Path first = makeFile(u"a", "a");
    const Path missing = folder / u"b";
    FileInputStream stream;
    EXPECT_EQ(failureOf([&] { stream.open(missing); }), accessError(missing));
    EXPECT_EQ(failureOf([&] { stream.open(folder); }), accessError(folder));
    EXPECT_EQ(failureOf([&] { stream.close(); }), "FileStream has not been opened.");
    EXPECT_EQ(failureOf([&] { readSome(stream, 1); }), "FileInputStream has not been opened.");

    stream.open(first);
    EXPECT_EQ(failureOf([&] { stream.open(missing); }),
              "Opening an instance of FileStream that has already been opened. Current file name: " +
                  realPathOf(first) + " Requested file name: " + realPathOf(missing));

    FileInputStream moved(makeFile(u"c"));
    moved = std::move(stream);
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(moved.fileName(), first);
    EXPECT_EQ(readRest(moved), "a");
    EXPECT_TRUE(removeFile(folder / u"c")) << "the replaced file is still open";
}

TEST_F(FileStream, ReadErrorThrowsAndLeavesTheStreamUsable) {
    const Path path = makeFile(u"a", "content");
    FileInputStream stream(path);
    {
        const FailingDisk disk(DiskFault::UNREADABLE);
        EXPECT_EQ(failureOf([&] { readRest(stream); }), accessError(path));
    }
    EXPECT_EQ(readRest(stream), "content");
}

TEST_F(FileStream, FullDiskThrows) {
    const Path full(u"/dev/full");
    const std::string text = longText();
    EXPECT_EQ(failureOf([&] { FileOutputStream(full).write(text.data(), std::ssize(text)); }), accessError(full));

    FileOutputStream stream(full);
    stream.write("a", 1);
    EXPECT_EQ(failureOf([&] { stream.close(); }), "Failed to close the file: /dev/full");
    EXPECT_FALSE(stream.isOpen());

    EXPECT_EQ(failureOf([&] { DeflateOutputStream(full).close(); }), accessError(full));
}

TEST_F(FileStream, ForwardingReportsEachChunk) {
    const std::string text(70'000, 'x');
    std::vector<int64_t> reported;
    const ForwardProgress progress = [&](const int64_t total) { reported.push_back(total); };
    EXPECT_EQ(forwardStreamToFile(*streamOver(""), folder / u"a", progress), 0);
    EXPECT_EQ(forwardStreamToFile(*streamOver(text), folder / u"a", progress), 70'000);
    EXPECT_THAT(reported, testing::ElementsAre(65'536, 70'000));
    EXPECT_EQ(contentOf(folder / u"a"), text);
}

TEST_F(FileStream, FailedForwardingRemovesOnlyAFileThatItOpened) {
    const Path target = makeFile(u"a", "precious");
    {
        // Unlike a stream of ours, this reader would not stand in the way of deleting the file.
        const HANDLE reader = CreateFileW(target.platformStr().cStr(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(failureOf([&] { forwardStreamToFile(*streamOver("new"), target); }), accessError(target));
        CloseHandle(reader);
    }
    EXPECT_EQ(contentOf(target), "precious");

    const FailingDisk disk(DiskFault::FULL);
    EXPECT_NE(failureOf([&] { forwardStreamToFile(*streamOver("new"), target); }), "");
    EXPECT_FALSE(fileExists(target));
}

TEST_F(FileStream, CopyReplacesOnlyWhenAllowedAndNeverItsSource) {
    const std::string text = longText();
    const Path source = makeFile(u"source", text);
    const Path target = makeFile(u"target", "old");
    EXPECT_FALSE(copyFile(source, target));
    EXPECT_EQ(failureOf([&] { copyFile(folder / u"none", target, CopyFile::OVERWRITE); }),
              accessError(folder / u"none"));
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_TRUE(copyFile(source, target, CopyFile::OVERWRITE));
    EXPECT_EQ(contentOf(target), text);

    std::filesystem::create_hard_link(realPathOf(source), realPathOf(folder / u"twin"));
    for (const Path& same : {source, folder / u"SOURCE", folder / u"twin", makeLink(u"link", source)}) {
        EXPECT_FALSE(copyFile(source, same, CopyFile::OVERWRITE));
    }
    EXPECT_EQ(contentOf(source), text);
}

using Deflate = FolderTest;

TEST_F(Deflate, AgreesWithPython) {
    for (const std::string& text : {std::string(), longText()}) {
        const Path ours = folder / u"ours";
        DeflateOutputStream output(ours);
        output.write(text.data(), std::ssize(text));
        const int64_t compressedSize = output.close();
        EXPECT_EQ(compressedSize, fileSize(ours));
        EXPECT_EQ(failureOf([&] { output.close(); }), "Using uninitialized ZipOutputStream");
        EXPECT_TRUE(python("sys.stdout.buffer.write(zlib.decompress(data))", ours) == text);

        const Path plain = makeFile(u"plain", text);
        DeflateInputStream input(makeFile(u"theirs", python("sys.stdout.buffer.write(zlib.compress(data, 9))", plain)));
        EXPECT_TRUE(readRest(input) == text);
    }
}

TEST_F(Deflate, TakesBackWhatWasJustRead) {
    const std::string compressed = deflated("0123456789");
    DeflateInputStream stream(streamOver(compressed));
    EXPECT_EQ(readSome(stream, 5), "01234");
    stream.putBack("234", 3);
    EXPECT_EQ(readSome(stream, 2), "23");
    stream.putBack("3", 1);
    EXPECT_EQ(readSome(stream, 20), "3456789");
    EXPECT_TRUE(stream.eof());
    stream.putBack("9", 1);
    EXPECT_FALSE(stream.eof());
    EXPECT_EQ(readSome(stream, 1), "9");

    stream.read(nullptr, 1);
    EXPECT_EQ(failureOf([&] { stream.putBack("9", 1); }),
              "Io::BinaryInputStream::putBack() - putting back more than acquired during the last read.");
    EXPECT_EQ(failureOf([] { DeflateInputStream().eof(); }), "Using uninitialized ZipInputStream");
}

TEST_F(Deflate, LeavesABorrowedStreamJustAfterTheCompressedBlock) {
    const std::string bytes = deflated("inside") + "after";
    const auto outer = streamOver(bytes);
    {
        DeflateInputStream block(makeAuto<ForwardingBinaryInputStream>(*outer));
        EXPECT_EQ(readRest(block), "inside");
    }
    EXPECT_EQ(readRest(*outer), "after");
}

TEST_F(Deflate, DamagedDataIsAnErrorAndNeverOtherData) {
    const std::string text = longText().substr(0, 400);
    const std::string compressed = deflated(text);
    EXPECT_EQ(failureOf([&] { inflated(compressed.substr(0, compressed.size() - 1)); }),
              "Error while uncompressing data");
    expectSurvivesCorruption(compressed, [&](const std::string& bytes) { EXPECT_EQ(inflated(bytes), text); },
                             {"Error while uncompressing data"});
}

} // namespace
} // namespace Testing
