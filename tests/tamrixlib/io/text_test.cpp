#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/csv.h"
#include "tamrixlib/io/deflatestream.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/replacefile.h"
#include "tamrixlib/io/standardpaths.h"
#include "tamrixlib/io/wholefile.h"
#include "tests/support/common/corruption.h"
#include "tests/tamrixlib/io/fixture.h"

#include <windows/diskfaults.h>
#include <windows/handles.h>
#include <windows/paths.h>

#include <filesystem>

namespace Testing {
namespace {

using namespace std::string_literals;
using enum TextEncoding;
using Lines = std::vector<String>;
using Rows = std::vector<Lines>;

constexpr auto NORMALIZE = TextInputStream::Open::NORMALIZE_NEWLINES;
constexpr auto WRITE_BOM = TextOutputStream::Open::WRITE_BOM;
const std::vector<std::string> ENCODING_ERRORS = {"Io::readChar() - Not enough bytes left",
                                                  "The text holds a NUL character"};

Lines linesOf(TextInputStream stream) {
    Lines lines;
    while (const Optional<String> line = stream.readLine()) {
        lines.push_back(*line);
    }
    return lines;
}

std::string encoded(const Lines& pieces, const TextEncoding encoding, const Flags<TextOutputStream::Open> flags) {
    ArrayOutputStream bytes;
    TextOutputStream stream(makeAuto<ForwardingBinaryOutputStream>(bytes), encoding, flags);
    for (const String& piece : pieces) {
        stream.write(piece);
    }
    return textOf(bytes.data());
}

Rows rowsOf(CsvReader reader) {
    Rows rows;
    while (const auto row = reader.readRow()) {
        rows.emplace_back(row->begin(), row->end());
    }
    return rows;
}

Rows rowsOf(const std::string& text) {
    return rowsOf(CsvReader(makeAuto<TextInputStream>(streamOver(text), AUTODETECT, NORMALIZE)));
}

TEST(TextInput, FindsTheEncodingAndTheLines) {
    const std::tuple<std::string, TextEncoding, Lines> cases[] = {
        {"", UTF8, {}},
        {"\n", UTF8, {""}},
        {"x", UTF8, {"x"}},
        {"\xEF\xBB", UTF8, {u"\uFFFD"}},
        {"x\n\n", UTF8, {"x", ""}},
        {"a\r\nb\rc\r", UTF8, {"a", "b", "c"}},
        {"\xEF\xBB\xBF\xC5\xBE", UTF8, {u"ž"}},
        {"\xFF\xFE\x7E\x01\r\0\n\0z\0"s, UTF16_LE, {u"ž", "z"}},
        {"\xFF\xFE\xEF\xBB\xBF\0"s, UTF16_LE, {u"\uBBEF\u00BF"}},
        {"\xFE\xFF\x01\x7E\0\r\0z\0\r\0\n"s, UTF16_BE, {u"ž", "z"}},
    };
    for (const auto& [bytes, encoding, lines] : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        TextInputStream seekable(streamOver(bytes), AUTODETECT, NORMALIZE);
        EXPECT_EQ(seekable.encoding(), encoding);
        EXPECT_EQ(linesOf(std::move(seekable)), lines);

        // A stream that cannot seek has to keep what the detection and the line ends put back.
        ArrayOutputStream compressed;
        DeflateOutputStream(makeAuto<ForwardingBinaryOutputStream>(compressed)).write(bytes.data(), std::ssize(bytes));
        auto inflated = makeAuto<DeflateInputStream>(makeAuto<MemoryInputStream>(compressed.data()));
        EXPECT_EQ(linesOf({std::move(inflated), AUTODETECT, NORMALIZE}), lines);
    }
    EXPECT_EQ(linesOf({streamOver("a\r\nb\rc\n"), UTF8, {}}), (Lines{"a\r", "b\rc"}));
    EXPECT_EQ(TextInputStream(streamOver("\x01\x7E"), UTF16_BE, {}).readAll(), u"ž");
}

TEST(TextInput, RefusesWhatContradictsItsEncoding) {
    const std::tuple<std::string, TextEncoding, std::string> cases[] = {{"\xFF\xFE", UTF8, "UTF-16 Little Endian"},
                                                                        {"\xFE\xFF", UTF16_LE, "UTF-16 Big Endian"},
                                                                        {"\xEF\xBB\xBF", UTF16_BE, "UTF-8"}};
    for (const auto& [mark, encoding, name] : cases) {
        EXPECT_EQ(failureOf([&] { TextInputStream(streamOver(mark), encoding, {}); }),
                  "Encoding of binary data (" + name + ") does not match specified encoding.");
    }
    EXPECT_THAT(failureOf([] { TextInputStream(streamOver("abc"), UTF16_LE, {}).readAll(); }),
                testing::StartsWith(ENCODING_ERRORS[0]));
    EXPECT_EQ(failureOf([] { TextInputStream().readLine(); }), "Using uninitialized TextInputStream");
}

TEST(TextInput, RefusesANulCharacterRatherThanLoseWhatFollows) {
    for (const TextEncoding encoding : {UTF8, UTF16_LE, UTF16_BE}) {
        const std::string bytes = encoded({"first\nsec"}, encoding, WRITE_BOM) +
                                  std::string(encoding == UTF8 ? 1 : 2, '\0') + encoded({"ond\nthird"}, encoding, {});
        const std::string refused = "The text holds a NUL character, so it is damaged or is no text.";
        TextInputStream lines(streamOver(bytes), AUTODETECT, NORMALIZE);
        EXPECT_EQ(lines.readLine(), String(u"first"));
        EXPECT_EQ(failureOf([&] { lines.readLine(); }), refused);
        EXPECT_EQ(failureOf([&] { TextInputStream(streamOver(bytes), AUTODETECT, NORMALIZE).readAll(); }), refused);
        EXPECT_EQ(failureOf([&] { rowsOf(bytes); }), refused);
    }
}

TEST(TextInput, ReadsNumbersTokenByToken) {
    for (const TextEncoding encoding : {UTF8, UTF16_LE, UTF16_BE}) {
        const std::string bytes = encoded({"  42 \t-3.5e1\n12abc x 99999999999 7 "}, encoding, WRITE_BOM);
        TextInputStream stream(streamOver(bytes), AUTODETECT, NORMALIZE);
        int first = 0, third = 0, last = 0;
        float second = 0.f;
        stream >> first >> second >> third;
        EXPECT_EQ(std::tuple(first, second, third), std::tuple(42, -35.f, 12));
        EXPECT_EQ(failureOf([&] { stream >> second; }), "Failed to read float from the TextInputStream.");
        EXPECT_EQ(failureOf([&] { stream >> first; }), "Failed to read int from the TextInputStream.");
        stream >> last;
        EXPECT_EQ(last, 7);
        EXPECT_EQ(failureOf([&] { stream >> last; }), "Failed to read int from the TextInputStream.");
    }
}

TEST(TextInput, SurvivesCorruption) {
    for (const TextEncoding encoding : {UTF8, UTF16_LE, UTF16_BE}) {
        expectSurvivesCorruption(
            encoded({u"1.5 17\nžluť 🌲\r\rlast"}, encoding, WRITE_BOM),
            [](const std::string& bytes) {
                TextInputStream stream(streamOver(bytes), AUTODETECT, NORMALIZE);
                float real = 0.f;
                int integer = 0;
                stream >> real >> integer;
                stream.readLine();
                stream.readAll();
            },
            {ENCODING_ERRORS[0], ENCODING_ERRORS[1], "Failed to read int", "Failed to read float"});
    }
}

TEST(TextOutput, WritesMarksAndCrLf) {
    EXPECT_EQ(encoded({"a\nb\r\nc\r", "", u"\nž"}, UTF8, {}), "a\r\nb\r\nc\r\r\n\xC5\xBE");
    EXPECT_EQ(encoded({"A"}, UTF8, WRITE_BOM), "\xEF\xBB\xBF"
                                               "A");
    EXPECT_EQ(encoded({"z\n"}, UTF16_LE, WRITE_BOM), "\xFF\xFEz\0\r\0\n\0"s);
    EXPECT_EQ(encoded({"z\n"}, UTF16_BE, WRITE_BOM), "\xFE\xFF\0z\0\r\0\n"s);
    EXPECT_THAT(failureOf([] { encoded({}, AUTODETECT, WRITE_BOM); }), testing::StartsWith("STOP@"));
    EXPECT_THAT(failureOf([] { encoded({"a"}, AUTODETECT, {}); }), testing::StartsWith("STOP@"));
}

using TextFile = FolderTest;

TEST_F(TextFile, AFailedOpenKeepsThePreviousFile) {
    const Path log = makeFile(u"log", "old ");
    TextOutputStream stream(log, UTF8, TextOutputStream::Open::APPEND);
    EXPECT_EQ(failureOf([&] { stream.open(folder, UTF16_LE, {}); }), accessError(folder));
    stream.write("new");
    stream.close();
    EXPECT_EQ(contentOf(log), "old new");
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(failureOf([&] { stream.close(); }), "Using uninitialized TextOutputStream");
}

TEST(Csv, ReadsItsDialect) {
    const std::pair<std::string, Rows> cases[] = {
        {"", {}},
        {"a,b\r\nc, d", {{"a", "b"}, {"c", " d"}}},
        {"a\n\nb\n", {{"a"}, {}, {"b"}}},
        {"a\n\n", {{"a"}}},
        {",a,,b,\n", {{"", "a", "", "b"}}},
        {"\"x,\n\"\"y\",a\"b\n", {{"x,\n\"y", "a\"b"}}},
        {"\"\",a\n\"\"\nb", {{"", "a"}, {}, {"b"}}},
        {"\"a\"xy,\"open\nend", {{"a", "xy", "open\nend"}}},
    };
    for (const auto& [text, rows] : cases) {
        EXPECT_EQ(rowsOf(text), rows) << text;
    }
}

TEST(Csv, SurvivesCorruption) {
    expectSurvivesCorruption(
        "\xEF\xBB\xBF"
        "English,German\r\n\"a \"\"b\"\",\r\nc\",d\r\n\r\n,e,\r\n",
        [](const std::string& bytes) { rowsOf(bytes); }, ENCODING_ERRORS);
}

TEST_F(TextFile, CsvComesBackAsItWasWritten) {
    const Rows rows = {{"x", "", u"ž"}, {}, {"say \"hi\"", "a,b", "two\nlines"}};
    for (const TextEncoding encoding : {UTF16_BE, UTF8}) {
        {
            CsvWriter writer(folder / u"table.csv", encoding);
            for (const Lines& row : rows) {
                writer.write(row);
            }
        }
        EXPECT_EQ(rowsOf(CsvReader(folder / u"table.csv")), rows);
    }
    EXPECT_EQ(contentOf(folder / u"table.csv"),
              "\xEF\xBB\xBFx,,ž\r\n\r\n\"say \"\"hi\"\"\",\"a,b\",\"two\r\nlines\"\r\n");
}

using WholeFile = FolderTest;

TEST_F(WholeFile, IsWrittenAndReadInOneCall) {
    const Path path = folder / u"a";
    EXPECT_EQ(readBinaryFile(path).error().toStdString(), accessError(path));
    EXPECT_EQ(readTextFile(path).error().toStdString(), accessError(path));
    for (const std::string& content : {"a\0\xFF\r\n"s, ""s}) {
        writeBinaryFile(path, bytesOf(content));
        EXPECT_EQ(contentOf(path), content);
        EXPECT_EQ(textOf(readBinaryFile(path).value()), content);
    }
    writeTextFile(path, u"ž\nb", UTF16_LE, WRITE_BOM);
    EXPECT_EQ(readTextFile(path).value(), u"ž\nb");
}

TEST_F(WholeFile, ReportsAFailingDisk) {
    const Path full(u"/dev/full");
    EXPECT_EQ(failureOf([&] { writeTextFile(full, u"a", UTF8, {}); }), accessError(full));
    EXPECT_EQ(failureOf([&] { writeBinaryFile(full, bytesOf("a")); }), accessError(full));

    const Path path = makeFile(u"a", "content");
    const WindowsStandin::FailingDisk disk(WindowsStandin::DiskFault::UNREADABLE);
    EXPECT_EQ(readBinaryFile(path).error().toStdString(), accessError(path));
    EXPECT_EQ(readTextFile(path).error().toStdString(), accessError(path));
}

TEST_F(WholeFile, AReplacementIsWholeOrNotThereAndALinkStaysALink) {
    const Path path = makeFile(u"a.conf", "old");
    const Path link = folder / u"link.conf";
    std::filesystem::create_symlink("a.conf", WindowsStandin::realPath(link.nativeStr()));
    {
        // The failure names the file being saved, not the temporary one, and says what the system said.
        const WindowsStandin::FailingDisk disk(WindowsStandin::DiskFault::FULL);
        EXPECT_EQ(failureOf([&] { replaceTextFile(link, u"new", UTF8); }),
                  accessError(link) + ": No space left on device");
        EXPECT_EQ(failureOf([&] { replaceBinaryFile(path, bytesOf("new")); }),
                  accessError(path) + ": No space left on device");
        EXPECT_THAT(failureOf([&] {
                        replaceFile(path, [](const Path& temporary) { writeBinaryFile(temporary, bytesOf("new")); });
                    }),
                    testing::StartsWith(accessError(path)));
    }
    EXPECT_THAT(failureOf([&] { replaceBinaryFile(folder / u"none" / u"a.conf", bytesOf("new")); }),
                testing::StartsWith(accessError(folder / u"none" / u"a.conf") + ": "));
    EXPECT_EQ(contentOf(path), "old");
    EXPECT_THAT(getFiles(folder), testing::UnorderedElementsAre(path, link)) << "nothing is left lying about";

    replaceTextFile(link, u"new", UTF8);
    EXPECT_TRUE(std::filesystem::is_symlink(WindowsStandin::realPath(link.nativeStr())));
    EXPECT_EQ(contentOf(path), "new");
    replaceBinaryFile(Path(u"/dev/null"), bytesOf("into a device, not over it"));
    EXPECT_THAT(failureOf([&] { replaceBinaryFile(Path(u"/dev/full"), bytesOf("a")); }),
                testing::EndsWith(": No space left on device"));

    // A bare name lies in the working folder.
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(WindowsStandin::realPath(folder.nativeStr()));
    replaceBinaryFile(Path(u"bare.conf"), bytesOf("here"));
    std::filesystem::current_path(working);
    EXPECT_EQ(contentOf(folder / u"bare.conf"), "here");
}

TEST_F(WholeFile, TheTemporaryFilesOfAKilledProcessAreRemovedAtTheNextStart) {
    const Path partial = makeFile(u"~tx1234.TMP", "cut");
    const Path kept = makeFile(u"mine.TMP", "not ours");
    const Path journal = StandardPaths::temporary().value() / u"Tamrix unfinished";
    createDirs(journal);
    // No process has this number: Linux numbers them below 2^22.
    writeTextFile(journal / u"99999999-0.txt", partial.genericStr(), UTF8, {});
    writeTextFile(journal / u"99999998-0.txt", kept.genericStr(), UTF8, {});
    writeTextFile(journal / (toStr(GetCurrentProcessId()) + u"-0.txt"), partial.genericStr(), UTF8, {});
    removeUnfinishedFiles();
    EXPECT_THAT(getFiles(folder), testing::ElementsAre(kept));
    EXPECT_THAT(getFiles(journal), testing::ElementsAre(journal / (toStr(GetCurrentProcessId()) + u"-0.txt")))
        << "a running process is left alone";
    removeFile(journal / (toStr(GetCurrentProcessId()) + u"-0.txt"));
}

TEST_F(WholeFile, GetsARandomName) {
    const Path temporary = createRandomNamedFile(folder, u"tmp").value();
    const Path xml = createRandomNamedFile(folder, u"xml").value();
    const Path directory = createRandomNamedDirectory(folder).value();
    EXPECT_EQ(temporary.extension(), u"TMP");
    EXPECT_EQ(xml.extension(), u"xml");
    EXPECT_THAT(getFiles(folder), testing::UnorderedElementsAre(temporary, xml));
    EXPECT_THAT(getDirs(folder), testing::ElementsAre(directory));

    const Path missing = folder / u"missing";
    EXPECT_EQ(createRandomNamedFile(missing, u"xml").error(),
              u"Failed to create random named file in " + String::fromUtf8(realPathOf(missing)));
    EXPECT_EQ(createRandomNamedDirectory(missing).error(),
              u"Failed to create random named subdirectory in " + String::fromUtf8(realPathOf(missing)));
    EXPECT_TRUE(
        createRandomNamedFile(folder, u"?").error().startsWith(u"Cannot change the extension of the temporary file "));
}

} // namespace
} // namespace Testing
