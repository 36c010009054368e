#include "tamrixlib/containers/stringutils.h"
#include "tamrixlib/math/vector.h"
#include "tests/support/common/folders.h"

#include <gtest/gtest.h>
#include <locale>

using namespace Tamrix;

namespace {

/// The library reads the user's locale once, which is why these tests have a program to themselves.
struct GermanLocale : testing::Test {
    static void SetUpTestSuite() {
        const std::string folder = Testing::newScratchFolder();
        ASSERT_EQ(std::system(("localedef -i de_DE -f ISO-8859-1 '" + folder + "/de_DE'").c_str()), 0);
        setenv("LOCPATH", folder.c_str(), 1);
        setenv("LC_ALL", "de_DE", 1);
        std::locale::global(std::locale(""));
    }
};

struct Distance {
    double meters = 0.;

    friend std::wostream& operator<<(std::wostream& stream, const Distance& value) { return stream << value.meters; }
};

TEST_F(GermanLocale, NumbersForDisplayFollowIt) {
    EXPECT_EQ(Utils::decimalPointCharacter(), u',');
    EXPECT_EQ(Utils::thousandsSeparatorCharacter(), u'.');
    EXPECT_EQ(Utils::digitsGroupingString().front(), 3);
    EXPECT_EQ(Str::getFormatted(1234.5, 2), u"1.234,50");
    EXPECT_EQ(Str::getFormatted(99'999'999), u"99.999.999");
    EXPECT_EQ(Str::getFormattedWithoutTrailingZeros(1000., 2), u"1.000");
    EXPECT_EQ(Str::getFormattedWithoutTrailingZeros(1000., 0), u"1.000");
    EXPECT_EQ(Str::getFormattedMemorySize(1536), u"1,5 kB");
    EXPECT_EQ(Str::getFormattedMemorySize(1023), u"1023 B");
    EXPECT_EQ(Str::getTime(3'723'456, ':', 2), u"1:02:03,45");
}

TEST_F(GermanLocale, NumbersForFilesDoNot) {
    EXPECT_EQ(toStr(1234.5f), u"1234.5");
    EXPECT_EQ(toStr(1234567), u"1234567");
    EXPECT_EQ(toStr(Distance{1234.5}), u"1234.5");
    EXPECT_EQ(Utils::toString(Dir(1.f, 0.5f, 0.25f)), u"1 0.5 0.25");
    EXPECT_EQ(Str::getIsoDate(Utils::convertToUTCCalendarTime(0)), u"1970-01-01");

    float number = 0.f;
    EXPECT_TRUE(fromStr(u"1.500", number));
    EXPECT_EQ(number, 1.5f);
}

} // namespace
