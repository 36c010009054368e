#pragma once

#include "tamrixlib/containers/stack.h"

#include <algorithm>
#include <utility>

namespace Tamrix {

/// What becomes of a key that is added again.
enum class PairKeys {
    /// It may have many values, each once: a set of pairs.
    MANY,
    /// The value added last replaces the one before: a map.
    ONE,
};

/// Pairs kept in one sorted block and found by their key, in place of a tree with a block for each pair. What is added
/// waits at the end until the next look-up sorts it in, so that adding stays cheap; an erased pair leaves a gap, and
/// the gaps go once they are half of the block. A value equal to `TValue()` stands for a gap and is never added.
///
/// Adding may happen on any thread under the owner's lock; looking up and erasing, on one thread at a time.
template <typename TKey, typename TValue, PairKeys KEYS = PairKeys::MANY>
class SortedPairs {
public:
    using Pair = std::pair<TKey, TValue>;

    void add(const TKey& key, const TValue& value) { added.emplace(key, value); }

    /// Makes room for that many more additions.
    void reserve(const std::int64_t count) { added.ensureCapacity(added.size() + count); }

    /// The live values of the key, in order.
    template <typename TVisit>
    void forEachValue(const TKey& key, TVisit&& visit) const {
        for (const Pair* pair = findFirst(key); pair != sorted.end() && pair->first == key; ++pair) {
            if (pair->second != TValue()) {
                visit(pair->second);
            }
        }
    }

    /// The value of a key that has one; `TValue()` for none.
    TValue find(const TKey& key) const {
        TValue found = TValue();
        forEachValue(key, [&](const TValue& value) { found = value; });
        return found;
    }

    bool contains(const TKey& key) const { return find(key) != TValue(); }

    /// Erases the pairs of the key. Answers how many went.
    std::int64_t erase(const TKey& key) {
        std::int64_t erased = 0;
        for (Pair* pair = findFirst(key); pair != sorted.end() && pair->first == key; ++pair) {
            if (pair->second != TValue()) {
                pair->second = TValue();
                ++erased;
            }
        }
        gapCount += erased;
        if (2 * gapCount > sorted.size()) {
            sorted.removeIf([](const Pair& pair) { return pair.second == TValue(); });
            gapCount = 0;
        }
        return erased;
    }

    bool isEmpty() const { return added.isEmpty() && sorted.size() == gapCount; }

    /// Sorts in now what has been added, which the next look-up would otherwise do, for a moment when nobody waits.
    void sortIn() const { settle(); }

private:
    static bool isBefore(const Pair& a, const Pair& b) {
        if constexpr (KEYS == PairKeys::MANY) {
            return a < b;
        } else {
            return a.first < b.first;
        }
    }

    static bool repeats(const Pair& a, const Pair& b) {
        if constexpr (KEYS == PairKeys::MANY) {
            return a == b;
        } else {
            return a.first == b.first;
        }
    }

    Pair* findFirst(const TKey& key) const {
        settle();
        return std::lower_bound(sorted.begin(), sorted.end(), key,
                                [](const Pair& pair, const TKey& wanted) { return pair.first < wanted; });
    }

    /// Sorts in what has been added, which mostly comes in order and is then only appended. Gaps go as well, and of
    /// repeated keys of a map all but the value added last.
    void settle() const {
        if (added.isEmpty()) {
            return;
        }
        if (!std::is_sorted(added.begin(), added.end(), isBefore)) {
            // Stable, so that the values of one key keep the order in which they came.
            std::stable_sort(added.begin(), added.end(), isBefore);
        }
        if (sorted.isEmpty()) {
            sorted.swap(added);
        } else {
            const std::int64_t middle = sorted.size();
            const bool follows = isBefore(sorted.back(), added.front());
            sorted.ensureCapacity(middle + added.size());
            sorted.pushAll(added);
            added.clear();
            if (!follows) {
                std::inplace_merge(sorted.begin(), sorted.begin() + middle, sorted.end(), isBefore);
            }
        }
        std::int64_t kept = 0;
        for (const Pair& pair : sorted) {
            if (pair.second == TValue()) {
                continue;
            }
            if (kept > 0 && repeats(sorted[kept - 1], pair)) {
                sorted[kept - 1] = pair;
            } else {
                sorted[kept++] = pair;
            }
        }
        sorted.truncate(kept);
        gapCount = 0;
    }

    mutable Stack64<Pair> sorted;
    mutable Stack64<Pair> added;
    mutable std::int64_t gapCount = 0;
};

} // namespace Tamrix
