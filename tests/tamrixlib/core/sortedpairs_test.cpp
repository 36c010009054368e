#include "tamrixlib/containers/sortedpairs.h"

#include <gmock/gmock.h>
#include <map>
#include <random>
#include <set>

using namespace Tamrix;
using namespace testing;

namespace {

template <typename TPairs>
std::vector<int> valuesOf(const TPairs& pairs, const int key) {
    std::vector<int> values;
    pairs.forEachValue(key, [&](const int value) { values.push_back(value); });
    return values;
}

/// Adds in runs that are sometimes in order and sometimes not, erases now and then, and looks up in between: the
/// answers are those of the standard containers.
TEST(SortedPairs, AnswersAsTheStandardContainersDo) {
    std::mt19937 random(7);
    SortedPairs<int, int> set;
    SortedPairs<int, int, PairKeys::ONE> map;
    std::set<std::pair<int, int>> expectedSet;
    std::map<int, int> expectedMap;
    int next = 0;
    for (int round = 0; round < 300; ++round) {
        const bool inOrder = random() % 2 == 0;
        const int count = int(random() % 20);
        for (int i = 0; i < count; ++i) {
            const int key = inOrder ? next++ : int(random() % 200);
            const int value = 1 + int(random() % 3);
            set.add(key, value);
            map.add(key, value);
            expectedSet.emplace(key, value);
            expectedMap[key] = value;
        }
        for (int erased = random() % 4; erased > 0; --erased) {
            const int key = int(random() % std::max(next, 200));
            const auto removed = std::erase_if(expectedSet, [key](const auto& pair) { return pair.first == key; });
            ASSERT_EQ(set.erase(key), std::int64_t(removed));
            ASSERT_EQ(map.erase(key), std::int64_t(expectedMap.erase(key)));
        }
        const int key = int(random() % std::max(next, 200));
        std::vector<int> values;
        for (auto found = expectedSet.lower_bound({key, 0}); found != expectedSet.end() && found->first == key;) {
            values.push_back((found++)->second);
        }
        ASSERT_EQ(valuesOf(set, key), values) << "round " << round;
        const auto mapped = expectedMap.find(key);
        ASSERT_EQ(map.find(key), mapped == expectedMap.end() ? 0 : mapped->second) << "round " << round;
    }
    EXPECT_FALSE(set.isEmpty());
}

TEST(SortedPairs, KeepsTheValueAddedLastOfAMapAndEachPairOfASetOnce) {
    SortedPairs<int, int, PairKeys::ONE> map;
    SortedPairs<int, int> set;
    for (const auto& [key, value] : {std::pair{5, 1}, {3, 2}, {5, 3}, {3, 2}, {5, 2}}) {
        map.add(key, value);
        set.add(key, value);
    }
    EXPECT_EQ(map.find(5), 2);
    EXPECT_EQ(map.find(3), 2);
    EXPECT_EQ(map.find(4), 0);
    EXPECT_THAT(valuesOf(set, 5), ElementsAre(1, 2, 3));
    EXPECT_THAT(valuesOf(set, 3), ElementsAre(2));

    // Erased, then added again: the gap does not hide the new value.
    EXPECT_EQ(map.erase(5), 1);
    map.add(5, 7);
    EXPECT_EQ(map.find(5), 7);
    EXPECT_EQ(set.erase(3), 1);
    EXPECT_EQ(set.erase(5), 3);
    EXPECT_TRUE(set.isEmpty());
}

} // namespace
