#include "tamrixlib/containers/string.h"

#include <bitset>
#include <cmath>
#include <gmock/gmock.h>
#include <sstream>
#include <vector>
#include <wx/string.h>

using namespace Tamrix;
using namespace testing;
using namespace std::literals;

namespace {

constexpr int NONE = String::nPos;

/// The text as a C interface sees it, which shows a misplaced NUL.
template <typename TChange>
std::u16string after(String text, const TChange& change) {
    change(text);
    EXPECT_EQ(text.view(), text.cStr());
    return text.cStr();
}

TEST(String, OwnsNoBlockWhenEmptyAndAnExactOneOtherwise) {
    for (const String& empty : {String(), String(u""), String(static_cast<const char16_t*>(nullptr)),
                                String::fromUtf8(""), String(""), String(u'x', -1), String(u"ab").getSubstr(2)}) {
        EXPECT_EQ(empty.capacity(), 0);
        EXPECT_EQ(empty.toUtf8().size(), 0);
        EXPECT_STREQ(empty.toUtf8().cStr(), "");
        EXPECT_EQ(empty.findLastNotOf(u'x'), NONE);
        EXPECT_EQ(String(empty).capacity(), 0);
    }
    for (const String& three : {String(u"abc"), String("abc"), String(u'x', 3), String(u"abcde").getSubstr(1, 3)}) {
        EXPECT_EQ(three.capacity(), 4);
        const String copy(three);
        EXPECT_EQ(copy.capacity(), 4);
        EXPECT_EQ(std::u16string_view(copy.cStr(), 4), std::u16string_view(three.cStr(), 4));
    }
}

TEST(String, AppendingGrowsByHalfAndKeepsTheNul) {
    // Each append needs room for its units and the NUL: max(needed, capacity + capacity / 2).
    String units;
    std::vector<int> capacities;
    for (int i = 0; i < 9; ++i) {
        units += u'x';
        capacities.push_back(units.capacity());
        EXPECT_EQ(units.view(), units.cStr());
    }
    EXPECT_THAT(capacities, ElementsAre(2, 3, 4, 6, 6, 9, 9, 9, 13));

    String texts;
    capacities.clear();
    for (const char16_t* text : {u"abc", u"", u"d", u"efghij", u"k", u"lmno"}) {
        texts += text;
        capacities.push_back(texts.capacity());
        EXPECT_EQ(texts.view(), texts.cStr());
    }
    EXPECT_EQ(texts, u"abcdefghijklmno");
    EXPECT_THAT(capacities, ElementsAre(4, 4, 6, 11, 16, 16));
    EXPECT_EQ(String(texts).capacity(), 16);
}

TEST(String, DecodesUtf8AndReplacesWhatIsIllFormed) {
    // The answers are those of Python's decoder.
    const std::pair<const char*, const char16_t*> cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC", u"a\u00E9\u20AC"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"\xE9", u"\uFFFD"},
        {"\xE2\x82x", u"\uFFFDx"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(String::fromUtf8(bytes), text);
    }
    EXPECT_EQ(String::fromAscii("a\xE9"), u"a\uFFE9");
}

TEST(String, BuffersCountTheirTerminator) {
    const String text = u"a\u00E9";
    EXPECT_EQ(text.toUtf8().size(), 4);
    EXPECT_EQ(text.toUtf16().size(), 3);
    EXPECT_EQ(text.toAscii('?').size(), 3);
    EXPECT_STREQ(text.toAscii('?').cStr(), "a?");
    EXPECT_EQ(String(char16_t(0xD800), 1).toStdString(), "\xEF\xBF\xBD");
    EXPECT_EQ(String(u"a\0b"sv).toStdString(), "a");
}

TEST(String, TextBeyondTheBasicPlaneSurvivesRoundTrips) {
    const String text = u"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0001F3A8";
    const std::string utf8 = "\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0001F3A8";
    EXPECT_EQ(text.toStdString(), utf8);
    EXPECT_EQ(String::fromUtf8(utf8), text);
    EXPECT_EQ(wxString(text.toWide()).utf8_string(), utf8);
    EXPECT_EQ(String::fromWide(wxString::FromUTF8(utf8).ToStdWstring()), text);

    std::wstringstream stream;
    stream << text << L" rest";
    String word;
    stream >> word;
    EXPECT_EQ(word, text);
}

TEST(String, Searches) {
    const String text = u"abcdb";
    EXPECT_EQ(text.find(u"bc", 0, 2), 1);
    EXPECT_EQ(text.find(u"bc", 0, 1), NONE);
    EXPECT_EQ(text.find(u"b", 2), 4);
    EXPECT_EQ(text.find(u"", 9), 9);
    EXPECT_EQ(text.findFirstOf(u"dc", -5), 2);
    EXPECT_EQ(text.findFirstOf(String(u"x\0a"sv)), NONE);
    EXPECT_EQ(text.findFirstNotOf(u"ab"), 2);
    EXPECT_EQ(text.findFirstNotOf(u"", 3), 3);
    EXPECT_EQ(text.findFirstNotOf(u'a'), 1);
    EXPECT_EQ(text.findLastOf(u'b'), 4);
    EXPECT_EQ(text.findLastOf(u"ab", 3), 1);
    EXPECT_EQ(text.findLastOf(u'a', -1), NONE);
    EXPECT_EQ(text.findLastNotOf(u"bd"), 2);
}

TEST(String, ChangesInPlace) {
    EXPECT_EQ(after(u"abcdef", [](String& s) { s.erase(2, 100); }), u"ab");
    EXPECT_EQ(after(u"abcdef", [](String& s) { s.erase(1, 2); }), u"adef");
    EXPECT_EQ(after(u"abcdef", [](String& s) { s.erase(10, 1); }), u"abcdef");
    EXPECT_EQ(after(u"ad", [](String& s) { s.insert(1, u"bc"); }), u"abcd");
    EXPECT_EQ(after(u"aaaaa", [](String& s) { EXPECT_EQ(s.replaceAll(u"aa", u"b"), 2); }), u"bba");
    EXPECT_EQ(after(u"a", [](String& s) { EXPECT_EQ(s.replaceAll(u"a", u"aa"), 1); }), u"aa");
    EXPECT_EQ(after(u"a", [](String& s) { EXPECT_EQ(s.replaceAll(u"", u"b"), 0); }), u"a");
    EXPECT_EQ(after(u"abc", std::mem_fn(&String::reverse)), u"cba");
    EXPECT_EQ(after(u"aB1", std::mem_fn(&String::toLowerCase)), u"ab1");
    EXPECT_EQ(after(u"aB1", std::mem_fn(&String::toUpperCase)), u"AB1");
    EXPECT_EQ(after(u" \tx y \r\n", std::mem_fn(&String::trim)), u"x y");
    EXPECT_EQ(after(u"   ", std::mem_fn(&String::trim)), u"");
    EXPECT_EQ(after(u"a/b:c?.txt", std::mem_fn(&String::toFilename)), u"abc.txt");
    EXPECT_EQ(after(u"3d-model x", std::mem_fn(&String::toIdentifier)), u"3d_model_x");
    EXPECT_EQ(after(u"", std::mem_fn(&String::toIdentifier)), u"BLANK");
    EXPECT_EQ(after(u"a long text", [](String& s) { s = static_cast<const String&>(String(u"short")); }), u"short");
}

TEST(String, MayBeItsOwnArgument) {
    EXPECT_EQ(after(u"abc", [](String& s) { s += s; }), u"abcabc");
    EXPECT_EQ(after(u"abc", [](String& s) { s.append(s.view().substr(1)); }), u"abcbc");
    EXPECT_EQ(after(u"abc", [](String& s) { s.insert(1, s); }), u"aabcbc");
    EXPECT_EQ(after(u"aba", [](String& s) { s.replaceAll(u"a", s); }), u"abababa");
    EXPECT_EQ(after(u"abc", [](String& s) { s = std::as_const(s); }), u"abc");
}

TEST(String, Explodes) {
    using enum String::ExplodeMode;
    EXPECT_THAT(String(u"a,,b,").explode(u",", KEEP_EMPTY), ElementsAre(u"a", u"", u"b", u""));
    EXPECT_THAT(String(u"a,,b,").explode(u",", DROP_EMPTY), ElementsAre(u"a", u"b"));
    EXPECT_THAT(String(u"a:::b").explode(u"::", KEEP_EMPTY), ElementsAre(u"a", u":b"));
    EXPECT_THAT(String().explode(u",", KEEP_EMPTY), ElementsAre(u""));
    EXPECT_THAT(String().explode(u",", DROP_EMPTY), ElementsAre());
    EXPECT_THAT(String(u"ab").explode(u"", KEEP_EMPTY), ElementsAre(u"ab"));
}

TEST(String, OrdersByUnsignedCodeUnit) {
    const String ascending[] = {u"", u"B", u"a", u"ab", u"abc", u"\U00010000", u"\uFFFF"};
    EXPECT_TRUE(std::ranges::is_sorted(ascending));
}

TEST(ToStr, WritesFloatsAsAStreamDoes) {
    for (const float value : {0.f, -0.f, 90.f, 0.499999f, 1e-5f, 0.0001f, 123456.7f, 1234567.f, -3e38f, INFINITY}) {
        std::ostringstream expected;
        expected << value;
        EXPECT_EQ(toStr(value).toStdString(), expected.str());
    }
}

TEST(ToStr, WritesOtherValues) {
    EXPECT_EQ(String() << true << ' ' << INT64_MIN << u' ' << UINT64_MAX << " x" << L"y"s,
              u"1 -9223372036854775808 18446744073709551615 xy");
    EXPECT_EQ(toStr(reinterpret_cast<const void*>(0xABC0)), u"000000000000ABC0");
    EXPECT_EQ(toStr(std::bitset<4>(5)), u"0101");
    EXPECT_EQ(toHexStr(255, true), u"0xff");
    EXPECT_EQ(toHexStr(-1, false), u"ffffffff");
}

TEST(FromStr, NeedsOnlyALeadingNumber) {
    int number = 0;
    EXPECT_TRUE(fromStr(u" -12abc", number));
    EXPECT_EQ(number, -12);
    for (const char16_t* text : {u"abc", u"", u"99999999999"}) {
        EXPECT_FALSE(fromStr(text, number));
    }
}

} // namespace
