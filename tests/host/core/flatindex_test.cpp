#include "standins/host/src/core/flatindex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace Testing {
namespace {

using HostStandin::FlatIndex;

// A shadow map says what the index must hold after each step, through growth, runs of keys that share their low
// bits and holes left by erasure inside such runs.
TEST(FlatIndex, KeepsEveryKeyThroughGrowthAndErasureInsideRuns) {
    FlatIndex<std::intptr_t> index;
    std::map<std::uint64_t, std::intptr_t> expected;
    EXPECT_FALSE(index.hasTable());
    EXPECT_EQ(index.find(7), 0);

    std::mt19937_64 random(5);
    for (std::intptr_t i = 1; i <= 5000; ++i) {
        // Keys in turn, keys whose low bits are alike and keys anywhere.
        const std::uint64_t key = i % 3 == 0 ? std::uint64_t(i) : i % 3 == 1 ? std::uint64_t(i) << 20 : random();
        index.set(key, i);
        expected[key] = i;
        if (i % 4 == 0) {
            const auto gone = std::next(expected.begin(), std::ptrdiff_t(random() % expected.size()));
            index.erase(gone->first);
            expected.erase(gone);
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

} // namespace
} // namespace Testing
