#include "tamrixlib/containers/formattedtable.h"
#include "tamrixlib/containers/stringutils.h"
#include "tests/support/common/failure.h"

#include <gmock/gmock.h>

using namespace Tamrix;
using namespace Tamrix::Str;
using namespace testing;

namespace {

// The library reads the user's locale once. One that is not installed must give the classic numbers.
[[maybe_unused]] const int MISSING_LOCALE = setenv("LC_ALL", "xx_XX.UTF-8", 1);

TEST(Str, Ellipsizes) {
    using enum EllipsisPosition;
    EXPECT_EQ(ellipsize(u"abcdefghij", 8, END), u"abcde...");
    EXPECT_EQ(ellipsize(u"abcdefghij", 8, MIDDLE), u"ab...hij");
    EXPECT_EQ(ellipsize(u"abcdefghij", 10, MIDDLE), u"abcdefghij");
    EXPECT_EQ(ellipsize(u"abcdefghij", 1, MIDDLE), u"...");
    EXPECT_THAT(Testing::failureOf([] { ellipsize(u"abcdefghij", 8, EllipsisPosition(2)); }), StartsWith("STOP@"));
}

TEST(Str, EscapesAndQuotes) {
    EXPECT_EQ(escapeFilename(u"a.b*\"/\\[]:;|=,\nc"), u"a.b____________c");
    EXPECT_EQ(escapeFilename(u"."), u"_");
    EXPECT_EQ(escapeFilename(u".."), u"__");
    EXPECT_EQ(getExportString(uR"(C:\x)"), uR"(C:\x)");
    EXPECT_EQ(getExportString(uR"(C:\a b)"), uR"("C:\\a b")");
    EXPECT_EQ(getExportString(uR"("hi")"), uR"("\"hi\"")");
    EXPECT_EQ(getExportStringArray({u"a", u""}), uR"("a", "")");
    EXPECT_EQ(surroundWithCharacter(u"abc", '*', 6), u"*abc**");
    EXPECT_EQ(surroundWithCharacter(u"abc", '*', 2), u"abc");
}

TEST(Str, FormatsNumbers) {
    EXPECT_EQ(getFormatted(0.125, 2), u"0.13");
    EXPECT_EQ(getFormatted(-2.5, 0), u"-3");
    EXPECT_EQ(getFormatted(99'999'999), u"99999999");
    EXPECT_EQ(getFormatted(123'456'789), u"123 M");
    EXPECT_EQ(getFormattedWithoutTrailingZeros(100., 2), u"100");
    EXPECT_EQ(getFormattedWithoutTrailingZeros(100., 0), u"100");
    EXPECT_EQ(getFormattedWithoutTrailingZeros(1.50, 3), u"1.5");
    EXPECT_EQ(getFormattedMemorySize(1023), u"1023 B");
    EXPECT_EQ(getFormattedMemorySize(1536), u"1.5 kB");
    EXPECT_EQ(getFormattedMemorySize(1 << 20), u"1 MB");
    EXPECT_EQ(getFormattedMemorySize(3ull << 30), u"3 GB");
}

TEST(Str, FormatsTimes) {
    EXPECT_EQ(getTime(3'723'456, ':', 2), u"1:02:03.45");
    EXPECT_EQ(getTime(-1000, '-', 0), u"-0-00-01");
    for (int ms = 0; ms < 1000; ++ms) {
        ASSERT_EQ(getTime(ms, ':', 3), u"0:00:00." + toStr(1000 + ms).getSubstr(1));
    }
    EXPECT_EQ(getIsoDate(Utils::convertToUTCCalendarTime(951'782'400)), u"2000-02-29");
    EXPECT_THAT(getTimestamp({TimestampFormat::DATE, TimestampFormat::TIME}).toStdString(),
                MatchesRegex("[0-9]{4}(-[0-9]{2}){2} [0-9]{2}(:[0-9]{2}){2}"));
    EXPECT_EQ(getTimestamp(TimestampFormat::TIME).size(), 8);
}

TEST(Str, NamesRenderPasses) {
    EXPECT_EQ(getRenderPassMessage(0, 0), u"Rendering initial pass");
    EXPECT_EQ(getRenderPassMessage(4, 0), u"Rendering pass 5");
    EXPECT_EQ(getRenderPassMessage(4, 10), u"Pass 5/10");
}

TEST(FormattedTable, ColumnsOnlyEverWiden) {
    EXPECT_THAT(FormattedTable(TableRow{u"Name", u"Value"}).getMinColumnWidths(), ElementsAre(5, 5));

    FormattedTable table = {u"Name", u"Value"};
    EXPECT_THAT(table.getMinColumnWidths(), ElementsAre(6, 7));
    table << TableRow{u"x", u"twelve units", u"beyond the header"};
    TableRow{u"y"} >> table;
    EXPECT_EQ(table.getRowCount(), 2);
    table.clear();
    EXPECT_TRUE(table.isEmpty() && table.getHeader().isEmpty());
    EXPECT_THAT(table.getMinColumnWidths(), ElementsAre(6, 14));
}

} // namespace
