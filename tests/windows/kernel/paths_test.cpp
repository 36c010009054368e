#include "tests/support/common/folders.h"
#include "tests/support/common/shell.h"

#include <windows/paths.h>
#include <windows/text.h>

#include <filesystem>
#include <gtest/gtest.h>

using namespace WindowsStandin;

namespace {

TEST(Paths, MapToThisMachine) {
    const std::string home = tamrixHome();
    const std::pair<std::u16string, std::string> cases[] = {
        {u"C:\\Scenes\\ž.max", home + "/drive_c/Scenes/ž.max"},
        {u"c:/a//b/./../c/", home + "/drive_c/a/c/"},
        {u"\\\\?\\D:\\a", home + "/drive_d/a"},
        {u"C:", home + "/drive_c"},
        {u"C:\\..\\..\\registry", home + "/drive_c/registry"},
        {u"\\\\server\\share\\a", home + "/unc/server/share/a"},
        {u"\\\\?\\UNC\\server\\share", home + "/unc/server/share"},
        {u"\\usr\\absent", "/usr/absent"},
        {u"\\\\?\\\\usr", "/usr"},
        {u"/", "/"},
        {u"..\\absent\\a", "../absent/a"},
        {u".", "."},
        {u"", ""},
    };
    for (const auto& [native, real] : cases) {
        EXPECT_EQ(realPath(native), real) << toUtf8(native);
    }
    EXPECT_TRUE(std::filesystem::is_directory(home + "/drive_c"));
}

TEST(Paths, MapBack) {
    for (const std::u16string native :
         {u"C:\\", u"D:\\a\\b", u"\\\\server\\share\\a", u"\\usr\\absent", u"absent\\b"}) {
        EXPECT_EQ(nativePath(realPath(native)), native);
    }
    EXPECT_NE(nativePath(tamrixHome() + "/drive_cd")[1], u':');
}

TEST(Paths, FindNamesThatDifferInCase) {
    const std::string folder = Testing::newScratchFolder();
    std::filesystem::create_directory(folder + "/Žula");
    Testing::writeRealFile(folder + "/Žula/Wood.PNG", "");
    EXPECT_EQ(realPath(toUtf16(folder) + u"\\žULA\\wood.png"), folder + "/Žula/Wood.PNG");
    EXPECT_EQ(realPath(toUtf16(folder) + u"\\žULA\\New.png"), folder + "/Žula/New.png");
}

TEST(Text, ConvertsEveryLengthOfSequenceAndReplacesTheMalformed) {
    EXPECT_EQ(toUtf8(u"až€\U0001F600"), "až€\U0001F600");
    EXPECT_EQ(toUtf16("až€\U0001F600"), u"až€\U0001F600");
    EXPECT_EQ(toUtf8(std::u16string{0xD800, u'a'}), "\uFFFDa");
    for (const char* malformed : {"\x80!", "\xC0\xAF!", "\xE2\x82!", "\xED\xA0\x80!", "\xF4\x90\x80\x80!"}) {
        EXPECT_EQ(toUtf16(malformed), u"\uFFFD!");
    }
}

} // namespace
