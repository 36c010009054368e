#include "standins/host/src/core/flatindex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace Testing {
namespace {

using HostStandin::FlatIndex;
using Index = FlatIndex<std::intptr_t>;
using Shadow = std::map<std::uint64_t, std::intptr_t>;

/// Erases a key that the shadow holds, chosen at random, from both.
void eraseAnyKey(Index& index, Shadow& expected, std::mt19937_64& random) {
    const auto gone = std::next(expected.begin(), std::ptrdiff_t(random() % expected.size()));
    index.erase(gone->first);
    expected.erase(gone);
}

// A shadow map says what the index must hold after each step, through growth, runs of keys that share their low
// bits and holes left by erasure inside such runs.
TEST(FlatIndex, KeepsEveryKeyThroughGrowthAndErasureInsideRuns) {
    Index index;
    Shadow expected;
    EXPECT_FALSE(index.hasTable());
    EXPECT_EQ(index.find(7), 0);

    std::mt19937_64 random(5);
    for (std::intptr_t i = 1; i <= 5000; ++i) {
        // Keys in turn, keys whose low bits are alike and keys anywhere.
        const std::uint64_t key = i % 3 == 0 ? std::uint64_t(i) : i % 3 == 1 ? std::uint64_t(i) << 20 : random();
        index.set(key, i);
        expected[key] = i;
        if (i % 4 == 0) {
            eraseAnyKey(index, expected, random);
        }
    }
    for (const auto& [key, value] : expected) {
        ASSERT_EQ(index.find(key), value) << key;
    }
    EXPECT_EQ(index.find(3 << 21), 0);

    // Entry reads and sets by one search; a new key starts out null.
    std::intptr_t& fresh = index.entry(0xABCDEF);
    EXPECT_EQ(fresh, 0);
    fresh = 99;
    EXPECT_EQ(index.find(0xABCDEF), 99);

    for (const auto& [key, value] : expected) {
        index.erase(key);
    }
    index.erase(0xABCDEF);
    EXPECT_TRUE(index.hasTable());
    EXPECT_EQ(index.find(expected.begin()->first), 0);
}

// A place noted by a search for an absent key is used only while it is still where the key belongs: a key added in
// it, a hole left before it by an erase and the table's growth all come between a search and the entry, here in runs
// of keys that share their home.
TEST(FlatIndex, EntersAKeyWhereItsSearchEndedOnlyWhileTheIndexIsUnchanged) {
    Index index;
    Shadow expected;
    std::mt19937_64 random(11);
    // Never 0, which the index keeps as 1.
    const auto anyKey = [&] { return (std::uint64_t(random() % 40 + 1) << 12) | (random() % 4); };
    for (std::intptr_t i = 1; i <= 4000; ++i) {
        const std::uint64_t key = anyKey();
        ASSERT_EQ(index.findNoting(key), expected.contains(key) ? expected[key] : 0) << key;
        switch (random() % 4) {
        case 0: {
            const std::uint64_t other = anyKey();
            index.set(other, -i);
            expected[other] = -i;
            break;
        }
        case 1:
            if (!expected.empty()) {
                eraseAnyKey(index, expected, random);
            }
            break;
        default:
            break;
        }
        index.entry(key) = i;
        expected[key] = i;
        if (i % 3 == 0) {
            eraseAnyKey(index, expected, random);
        }
        for (const auto& [known, value] : expected) {
            ASSERT_EQ(index.find(known), value) << "step " << i << " key " << known;
        }
    }
}

} // namespace
} // namespace Testing
