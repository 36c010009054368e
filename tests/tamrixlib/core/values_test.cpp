#include "tamrixlib/utility/expected.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/functionchecker.h"
#include "tamrixlib/utility/optional.h"
#include "tamrixlib/utility/variant.h"
#include "tamrixlib/version.h"
#include "tests/support/common/failure.h"

#include <gmock/gmock.h>

using namespace Tamrix;
using testing::ElementsAre;
using Testing::failureOf;
using testing::StartsWith;

namespace {

TEST(Function, CopiesShareTheCallableAndClonesDoNot) {
    Function<String()> original = [text = String(u"a")]() mutable { return text += u'+'; };
    const Function<String()>::Weak weak = original;
    Function<String()> copy = original;
    const Function<String()> clone = original.clone();
    EXPECT_EQ(original(), u"a+");
    EXPECT_EQ(copy(), u"a++");
    EXPECT_EQ(clone(), u"a+");

    original = nullptr;
    EXPECT_FALSE(original);
    EXPECT_EQ(weak.lock()(), u"a+++");
    copy.reset();
    EXPECT_FALSE(weak.lock());
}

TEST(Function, PassesReferencesAndMoveOnlyValues) {
    const Function<void(int&, AutoPtr<int>)> add = [offset = makeAuto<int>(1)](int& sum, AutoPtr<int> term) {
        return sum += *term + *offset;
    };
    int sum = 10;
    add(sum, makeAuto<int>(5));
    EXPECT_EQ(sum, 16);
}

TEST(Optional, CheckedAccessThrowsWhenEmpty) {
    Optional<String> text = u"here";
    EXPECT_EQ(text.valueOr("gone"), u"here");
    EXPECT_EQ(Optional<String>().valueOr("gone"), u"gone");
    text.reset();
    EXPECT_EQ(failureOf([&] { text.value(); }), "bad_optional_access");
    EXPECT_EQ(failureOf([] { Optional<int&>().value(); }), "bad_optional_access");
}

TEST(Expected, TellsATextFromAnErrorText) {
    Expected<String> result = u"content";
    EXPECT_EQ(result.valueOr(u""), u"content");
    result = makeUnexpected("no access");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), u"no access");
    EXPECT_TRUE(Expected<void>());
    EXPECT_FALSE(Expected<void>(makeUnexpected("failed")));
}

TEST(Variant, SwitchesAlternativesAndRefusesTheOthers) {
    Variant<int, String, float> variant = String(u"kept");
    variant.setIndex(1);
    EXPECT_EQ(variant.get<String>(), u"kept");
    variant.setIndex(0);
    EXPECT_EQ(variant.get<0>(), 0);
    variant = 1.5f;
    EXPECT_EQ(variant.visit([](const auto& held) { return toStr(held); }), u"1.5");
    EXPECT_THAT(failureOf([&] { variant.get<int>(); }), StartsWith("STOP@"));
    EXPECT_THAT(failureOf([&] { variant.setIndex(4); }), StartsWith("STOP@"));

    variant.reset();
    EXPECT_EQ(variant.index(), 3);
    EXPECT_EQ(failureOf([&] { variant.visit([](auto&) {}); }), "Visiting Variant without type");
}

TEST(FunctionChecker, CountsCallsInProgressOrAllCalls) {
    AtomicInt counter = 0;
    {
        const Detail::FunctionChecker inProgress({}, counter, "f");
        const Detail::FunctionChecker all(CheckFunction::COUNT_ALL_CALLS, counter, "f");
        EXPECT_EQ(counter, 2);
    }
    EXPECT_EQ(counter, 1);
}

TEST(EnumTable, LooksUpBothWays) {
    using namespace Detail;
    EXPECT_EQ(valueToString(32, BUILD_TYPE_NAMES), u"ReleaseCandidate");
    EXPECT_EQ(valueToString(5, BUILD_TYPE_NAMES), u"[ERROR]");
    EXPECT_EQ(stringToValue(u"stablerelease", BUILD_TYPE_NAMES), 48);
    EXPECT_EQ(stringToValue(u"Stable", BUILD_TYPE_NAMES), INT64_MAX);
    EXPECT_TRUE(enumContains(16, BUILD_TYPE_NAMES));
    EXPECT_FALSE(enumContains(16, {}));
    EXPECT_THAT(getEnumValueSet(BUILD_TYPE_NAMES), ElementsAre(16, 32, 48));
    EXPECT_THAT(getEnumStringValueSet(BUILD_TYPE_NAMES),
                ElementsAre(u"DailyBuild", u"ReleaseCandidate", u"StableRelease"));
}

TEST(Version, IsShownAndOrderedByBuildType) {
    EXPECT_EQ(getLibVersion().toString(), u"3");
    EXPECT_EQ(static_cast<long long>(getLibVersion()), 897'201'488'265'216);

    const VersionInfo daily = {5, 200, BuildType::DAILY_BUILD, 7, u"Jan 10 2000"};
    const VersionInfo candidate = {5, 4, BuildType::RELEASE_CANDIDATE, 0, {}};
    const VersionInfo hotfix = {5, 2, BuildType::STABLE_RELEASE, 0, {}};
    EXPECT_EQ(daily.toString(u"for Max"), u"5 for Max (DailyBuild Jan 10 2000)");
    EXPECT_EQ(candidate.toString(), u"5 (Release Candidate 4)");
    EXPECT_EQ(hotfix.toString(), u"5 (Hotfix 2)");
    EXPECT_TRUE(daily < candidate && candidate < hotfix);
    EXPECT_THAT(failureOf([] { VersionInfo{5, 0, BuildType(1), 0, {}}.toString(); }), StartsWith("STOP@"));
}

} // namespace
