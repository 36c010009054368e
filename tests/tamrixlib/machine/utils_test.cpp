#include "tamrixlib/containers/stringutils.h"
#include "tamrixlib/hashes/fasthash.h"
#include "tamrixlib/math/xorshift.h"
#include "tamrixlib/platform/module.h"
#include "tamrixlib/platform/securerandom.h"
#include "tests/support/common/folders.h"

#include <gmock/gmock.h>

#include <bit>

using namespace Tamrix;

namespace {

TEST(Utils, HashHasItsPublishedValues) {
    EXPECT_EQ(Utils::hash(nullptr, 0), 0xCBF29CE484222325);
    EXPECT_EQ(Utils::hash("abc", 3), 0x1883C496EEBD2A0Fu);
}

TEST(Utils, HashGoesOnFromTheHashOfTheBytesBefore) {
    EXPECT_EQ(Utils::hash("abc", 3, Utils::hash(nullptr, 0)), 0x1883C496EEBD2A0Fu);
    EXPECT_EQ(Utils::hash("c", 1, Utils::hash("ab", 2)), 0x1883C496EEBD2A0Fu);
    EXPECT_EQ(Utils::hash(nullptr, 0, Utils::hash("abc", 3)), 0x1883C496EEBD2A0Fu);
}

TEST(Utils, NeighbouringSeedsGiveUnrelatedStates) {
    constexpr int SEEDS = 1000;
    double differingBits = 0;
    for (std::uint32_t seed = 0; seed < SEEDS; ++seed) {
        EXPECT_NE(Utils::hashSeed(seed), 0u);
        differingBits += std::popcount(Utils::hashSeed(seed) ^ Utils::hashSeed(seed + 1));
    }
    EXPECT_NEAR(differingBits / SEEDS, 32, 1);
}

TEST(Utils, WrapsText) {
    const struct {
        String text;
        int width;
        String indent;
        String expected;
    } cases[] = {
        {"aaa bbb ccc", 7, "", "aaa bbb\nccc"},
        {"aaa bbb ccc", 7, "  ", "  aaa bbb\n  ccc"},
        {"aaa bbb", 6, "", "aaa\nbbb"},
        {"a overlong b", 3, ">", ">a\n>overlong\n>b"},
        {"a\n\nb", 9, "", "a\nb"},
        {"\n a \n\tb\n", 9, "", "a b\n"},
        {" \n ", 9, ">", ""},
    };
    for (const auto& [text, width, indent, expected] : cases) {
        EXPECT_EQ(Utils::wrapText(text, width, indent), expected);
    }
}

TEST(Utils, FindsTheFilesOfModules) {
    const Io::Path folder(String::fromUtf8(Testing::binFolder()));
    EXPECT_EQ(Utils::getExecutableFilePath(), folder / "test-tamrixlib-machine");
    EXPECT_EQ(Utils::getModuleFilePath(Io::Path::NATIVE_SEPARATOR), folder / "libTamrixLib.so");
    EXPECT_TRUE(Utils::getModuleFilePath(std::make_unique<int>().get()).isEmpty());
}

TEST(Utils, RandomBytesFillExactlyTheCountAskedFor) {
    std::array<std::uint64_t, 3> words{};
    ASSERT_TRUE(Utils::secureRandom(words.data(), 2 * sizeof(words[0])));
    EXPECT_THAT(words, testing::ElementsAre(testing::Ne(0u), testing::Ne(0u), 0u));
    EXPECT_NE(words[0], words[1]);
}

} // namespace
