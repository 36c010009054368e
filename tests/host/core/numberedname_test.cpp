#include "standins/host/src/scene/numberedname.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace Testing {
namespace {

using HostStandin::NumberText;

// At least three characters, the sign among them, and every digit of the largest and smallest numbers.
TEST(NumberText, PadsToThreeCharactersWithTheSignAndKeepsEveryDigit) {
    const struct {
        int number;
        std::u16string text;
    } cases[] = {
        {0, u"000"},
        {1, u"001"},
        {42, u"042"},
        {999, u"999"},
        {1000, u"1000"},
        {123456, u"123456"},
        {-1, u"-01"},
        {-12, u"-12"},
        {-123, u"-123"},
        {INT_MAX, u"2147483647"},
        {INT_MIN, u"-2147483648"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(NumberText(each.number).text(), each.text) << each.number;
        EXPECT_EQ(HostStandin::numberedName(u"Box", each.number).str(), u"Box" + each.text) << each.number;
    }
}

} // namespace
} // namespace Testing
