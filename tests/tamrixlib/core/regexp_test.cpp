#include "tamrixlib/utility/regexp.h"

#include <gmock/gmock.h>
#include <regex>

using namespace Tamrix;
using namespace testing;
using namespace std::literals;

namespace {

/// The groups with a bar between them, or "none".
String describe(const RegExpMatch& match) {
    Stack<String> groups;
    for (int i = 0; i < match.size(); ++i) {
        groups.push(match[i].string());
    }
    return match ? String::join(groups, u"|") : u"none";
}

TEST(RegExp, SearchesAsEcmaScriptSays) {
    const struct {
        const char16_t *pattern, *text, *groups;
    } cases[] = {
        // The worked examples of ECMA-262.
        {u"a|ab", u"abc", u"a"},
        {u"((a)|(ab))((c)|(bc))", u"abc", u"abc|a|a||bc||bc"},
        {u"a[a-z]{2,4}", u"abcdefghi", u"abcde"},
        {u"a[a-z]{2,4}?", u"abcdefghi", u"abc"},
        {u"(aa|aabaac|ba|b|c)*", u"aabaac", u"aaba|ba"},
        {u"(z)((a+)?(b+)?(c))*", u"zaacbbbcac", u"zaacbbbcac|z|ac|a||c"},
        {u"(a*)*", u"b", u"|"},
        {u"(a*)b\\1+", u"baaaac", u"b|"},
        {u"(?=(a+))", u"baaabac", u"|aaa"},
        {u"(?=(a+))a*b\\1", u"baaabac", u"aba|a"},
        {u"(.*?)a(?!(a+)b\\2c)\\2(.*)", u"baaabaac", u"baaabaac|ba||abaac"},

        {u"\\d+(?!.*\\d)", u"smoke2_0041.vdb", u"0041"},
        {u"\\bis\\B.", u"this is isle", u"isl"},
        {u"^b|a$", u"a\nb", u"none"},
        {u".+", u"\nab\rc", u"ab"},
        {u"[^\\s\\d]+", u"1 \tab2", u"ab"},
        {u"[\\W\\d]+", u"a-1_", u"-1"},
        {u"[a\\]-]+", u"b]-a", u"]-a"},
        {u"[]|[^]", u"\n", u"\n"},
        {u"\\x41\\u20aC\\cJ\\t\\.[\\b]", u"A\u20AC\n\t.\b", u"A\u20AC\n\t.\b"},
        {u"(?:ab){2}x{0}c{1,}", u"abababcc", u"ababcc"},
        {u"a", u"A", u"none"},
    };
    for (const auto& [pattern, text, groups] : cases) {
        EXPECT_EQ(describe(RegExp(pattern).search(text)), groups) << String(pattern);
    }
}

TEST(RegExp, MatchesWholeTextsAndPlacesItsGroups) {
    EXPECT_EQ(describe(RegExp(u"a|ab").match(u"ab")), u"ab");
    EXPECT_FALSE(RegExp(u"b").match(u"ab"));

    const RegExpMatch match = RegExp(u"a(b)?(c)").match(u"ac");
    ASSERT_EQ(match.size(), 3);
    EXPECT_TRUE(!match[1]);
    EXPECT_EQ(match[1].first(), 2);
    EXPECT_EQ(match[2].first(), 1);
    EXPECT_EQ(match[2].last(), 1);
}

TEST(RegExp, Replaces) {
    const struct {
        const char16_t *pattern, *text, *replacement, *result;
    } cases[] = {
        {u"(\\d+)", u"a1b22", u"[$1]", u"a[1]b[22]"},
        {u"x*", u"abc", u"-", u"-a-b-c-"},
        {u"|b", u"ab", u"-", u"-a---"},
        {u"^a|\\bb", u"aab b", u"-", u"-ab -"},
        {u"(b)", u"abc", u"$`$&$'$$$01$10$2$", u"aabc$bb0$2$c"},
        {u"x", u"abc", u"-", u"abc"},
    };
    for (const auto& [pattern, text, replacement, result] : cases) {
        EXPECT_EQ(RegExp(pattern).replaceAll(text, replacement), result) << String(pattern);
    }
}

TEST(RegExp, OnlyAReplacerReadsPastANul) {
    const String text(u"a\0a"sv);
    const auto position = [](const RegExpMatch& match) { return toStr(match[0].first()); };
    EXPECT_EQ(RegExp(u"a").replaceAll(text, position), String(u"0\0"sv) + u"2");
    EXPECT_EQ(RegExp(u"a").replaceAll(text, u"b"), u"b");
    EXPECT_TRUE(RegExp(u"a").match(text));

    EXPECT_FALSE(RegExp().match(u"") || RegExp().search(u""));
    EXPECT_EQ(RegExp().replaceAll(u"a", position), u"a");
    EXPECT_EQ(RegExp().replaceAll(u"a", u"b"), u"a");
}

TEST(RegExp, CountsCodeUnitsAndKeepsSurrogatePairs) {
    const String text = u"\U0001F3A8 1 \U0001F3A8";
    EXPECT_EQ(RegExp(u"\\d").search(text)[0].first(), 3);
    EXPECT_EQ(RegExp(u"(\U0001F3A8) (\\d) (.*)").replaceAll(text, u"$3$2$1"), u"\U0001F3A81\U0001F3A8");
}

TEST(RegExp, CopesWithVeryLongTexts) {
    const String folder = String(u'd', 200'000) + u'/';
    const RegExpMatch match = RegExp(u"((?:[^/]|/)*/)(?=f)(.*)").match(folder + u"file");
    ASSERT_TRUE(match);
    EXPECT_EQ(match[1].length(), folder.size());
    EXPECT_EQ(match[2].string(), u"file");
}

TEST(RegExp, RefusesInvalidAndMonstrousPatterns) {
    for (const String& pattern :
         Stack<String>{u"(", u"a)", u"[a", u"[b-a]", u"*", u"a**", u"^*", u"a{2,1}", u"a{1", u"a{x}", u"\\", u"\\xZ",
                       u"(a)\\2", u"(?<a)", u"a{99999999999}", u"(a{9999}){9999}", String(u'(', 100'000)}) {
        EXPECT_THROW(RegExp{pattern}, std::regex_error) << pattern.getSubstr(0, 20);
    }
}

} // namespace
