#include "tamrixmax/interactive/referenceslots.h"

#include <gtest/gtest.h>
#include <map>
#include <random>

using namespace Tamrix;

namespace {

/// Slots are given and taken in a random order, so that the index grows and closes its gaps: every object is found in
/// its slot, and nothing else is found.
TEST(ReferenceSlots, FindsEachHeldObjectInItsSlot) {
    constexpr int OBJECT_COUNT = 3000;
    // Only addresses: the slots never look into the objects.
    alignas(16) static std::byte storage[16 * OBJECT_COUNT];
    const auto object = [](const int i) { return reinterpret_cast<ReferenceTarget*>(storage + 16 * i); };

    ReferenceSlots slots(2);
    std::map<int, int> slotOfObject;
    std::mt19937 random(3);
    for (int step = 0; step < 20000; ++step) {
        if (step == 10000) {
            // The index grows in one step for what is to come, and still finds what it held.
            slots.reserve(OBJECT_COUNT);
        }
        const int i = int(random() % OBJECT_COUNT);
        if (const auto held = slotOfObject.find(i); held != slotOfObject.end()) {
            slots.set(held->second, nullptr);
            slotOfObject.erase(held);
        } else {
            const int slot = slots.acquire();
            ASSERT_GE(slot, 2);
            slots.set(slot, object(i));
            slotOfObject[i] = slot;
        }
        const int probe = int(random() % OBJECT_COUNT);
        const auto expected = slotOfObject.find(probe);
        ASSERT_EQ(slots.find(object(probe)), expected == slotOfObject.end() ? -1 : expected->second) << "step " << step;
    }
    for (const auto& [i, slot] : slotOfObject) {
        ASSERT_EQ(slots.find(object(i)), slot);
        ASSERT_EQ(slots.getAll()[slot], object(i));
    }
    EXPECT_EQ(slots.find(nullptr), -1);

    // As when a render lets go of everything: the index goes first, and the answers stay the same.
    slots.dropIndex();
    for (const auto& [i, slot] : slotOfObject) {
        ASSERT_EQ(slots.find(object(i)), slot);
    }
    int absent = 0;
    while (slotOfObject.contains(absent)) {
        ++absent;
    }
    EXPECT_EQ(slots.find(object(absent)), -1);
    for (const auto& [i, slot] : slotOfObject) {
        slots.set(slot, nullptr);
        ASSERT_EQ(slots.find(object(i)), -1);
    }
    const int reused = slots.acquire();
    slots.set(reused, object(0));
    EXPECT_EQ(slots.find(object(0)), reused);
}

/// A caller looks for an object before it holds it; between the two the index may change: a slot let go of, another
/// object held, the index grown. Each is tried for every pair of a held object and one to hold, in an index filled
/// nearly to its limit, where the searches run longest.
TEST(ReferenceSlots, HoldsAnObjectRightlyWhateverChangedSinceItWasLookedFor) {
    constexpr int HELD = 31;
    constexpr int OBJECT_COUNT = 64;
    alignas(16) static std::byte storage[16 * OBJECT_COUNT];
    const auto object = [](const int i) { return reinterpret_cast<ReferenceTarget*>(storage + 16 * i); };
    enum class Between { NOTHING, LET_GO, HELD_OTHER, GROWN };

    for (const Between between : {Between::NOTHING, Between::LET_GO, Between::HELD_OTHER, Between::GROWN}) {
        for (int other = 0; other < HELD; ++other) {
            for (int added = HELD; added < OBJECT_COUNT - 1; ++added) {
                ReferenceSlots slots(1);
                std::map<int, int> slotOfObject;
                for (int i = 0; i < HELD; ++i) {
                    slotOfObject[i] = slots.acquire();
                    slots.set(slotOfObject[i], object(i));
                }
                ASSERT_EQ(slots.find(object(added)), -1);
                if (between == Between::LET_GO) {
                    slots.set(slotOfObject[other], nullptr);
                    slotOfObject.erase(other);
                } else if (between == Between::HELD_OTHER) {
                    slotOfObject[OBJECT_COUNT - 1] = slots.acquire();
                    slots.set(slotOfObject[OBJECT_COUNT - 1], object(OBJECT_COUNT - 1));
                } else if (between == Between::GROWN) {
                    slots.reserve(HELD);
                }
                slotOfObject[added] = slots.acquire();
                slots.set(slotOfObject[added], object(added));
                for (const auto& [i, slot] : slotOfObject) {
                    ASSERT_EQ(slots.find(object(i)), slot) << int(between) << " " << other << " " << added;
                }
                ASSERT_EQ(slots.find(object(OBJECT_COUNT - 2)), added == OBJECT_COUNT - 2 ? slotOfObject[added] : -1);
            }
        }
    }
}

/// An object that has just been found is found again without a search, and so must not be found where it no longer
/// is, whatever changes after the first look: with the index and without it.
TEST(ReferenceSlots, FindsAnObjectAgainAsItIsNowAfterItsSlotOrItChanges) {
    alignas(16) static std::byte storage[64];
    const auto object = [](const int i) { return reinterpret_cast<ReferenceTarget*>(storage + 16 * i); };
    enum class Change { NOTHING, LET_GO, REPLACED, HELD_AGAIN_LATER, OTHER_HELD };
    struct Case {
        Change change;
        int expectedSlot;
    };
    // The object lies in slot 1, a second one in slot 2.
    constexpr Case CASES[] = {{Change::NOTHING, 1},
                              {Change::LET_GO, -1},
                              {Change::REPLACED, -1},
                              {Change::HELD_AGAIN_LATER, 3},
                              {Change::OTHER_HELD, 1}};
    for (const bool indexed : {true, false}) {
        for (const auto [change, expectedSlot] : CASES) {
            ReferenceSlots slots(1);
            slots.set(slots.acquire(), object(0));
            slots.set(slots.acquire(), object(1));
            if (!indexed) {
                slots.dropIndex();
            }
            ASSERT_EQ(slots.find(object(0)), 1);
            if (change == Change::LET_GO) {
                slots.set(1, nullptr);
            } else if (change == Change::REPLACED) {
                slots.set(1, object(2));
            } else if (change == Change::HELD_AGAIN_LATER) {
                const int later = slots.acquire();
                ASSERT_EQ(later, 3);
                slots.set(later, object(0));
            } else if (change == Change::OTHER_HELD) {
                slots.set(slots.acquire(), object(3));
            }
            EXPECT_EQ(slots.find(object(0)), expectedSlot) << int(change) << " indexed " << indexed;
            EXPECT_EQ(slots.find(object(1)), 2) << int(change) << " indexed " << indexed;
        }
    }
}

TEST(ReferenceSlots, HandsOutTheSlotFreedLastAndKeepsTheReservedOnes) {
    alignas(16) static std::byte storage[64];
    auto* first = reinterpret_cast<ReferenceTarget*>(storage);
    auto* second = reinterpret_cast<ReferenceTarget*>(storage + 16);
    ReferenceSlots slots(1);
    slots.set(0, first);
    EXPECT_EQ(slots.find(first), 0);
    slots.set(0, nullptr);
    EXPECT_EQ(slots.find(first), -1);

    const int a = slots.acquire();
    slots.set(a, first);
    const int b = slots.acquire();
    slots.set(b, second);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    slots.set(a, nullptr);
    EXPECT_EQ(slots.acquire(), a);
    EXPECT_EQ(slots.find(second), b);
}

} // namespace
