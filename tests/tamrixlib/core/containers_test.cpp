#include "tamrixlib/containers/array.h"
#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/string.h"

#include <gmock/gmock.h>
#include <numeric>
#include <thread>

using namespace Tamrix;
using namespace testing;

namespace {

/// Counts its instances, and fails to be copied when told to.
struct Tracked {
    static inline std::atomic<int> alive = 0;
    static inline int copiesLeft = INT32_MAX;

    Tracked() { ++alive; }
    Tracked(const Tracked&) {
        if (copiesLeft-- == 0) {
            throw std::runtime_error("no more copies");
        }
        ++alive;
    }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --alive; }
};

/// Every test must leave neither objects nor blocks behind.
class Containers : public Test {
    void TearDown() override {
        Tracked::copiesLeft = INT32_MAX;
        EXPECT_EQ(Tracked::alive, 0);
        EXPECT_EQ(getAllocatedMemory(), memoryBefore);
    }

    const std::int64_t memoryBefore = getAllocatedMemory();
};

TEST_F(Containers, AStackGrowsByHalf) {
    Stack<int> stack;
    std::vector<int> capacities;
    for (int i = 0; i < 10; ++i) {
        stack.push(i);
        capacities.push_back(stack.capacity());
    }
    EXPECT_THAT(capacities, ElementsAre(1, 2, 3, 4, 6, 6, 9, 9, 9, 13));

    for (const auto& [assigned, capacity] : {std::pair(5, 8), {10, 12}, {20, 20}}) {
        Stack<Tracked> target(8);
        target.assign(Array<Tracked>(assigned));
        EXPECT_EQ(target.capacity(), capacity);
        EXPECT_EQ(Tracked::alive, assigned);
    }
    stack.resize(0);
    EXPECT_EQ(stack.capacity(), 13);
    stack.clear();
    EXPECT_EQ(stack.capacity(), 0);
}

TEST_F(Containers, AStackTakesItsOwnElementsWhileItGrows) {
    Stack<String> stack = {u"a"};
    stack.push(stack[0]);
    stack.insert(1, u"b");
    stack.pushAll(stack);
    stack.resize(8, stack[1]);
    EXPECT_THAT(stack, ElementsAre(u"a", u"b", u"a", u"a", u"b", u"a", u"b", u"b"));
    EXPECT_EQ(stack.remove(stack[0]), 4);
    EXPECT_THAT(stack, ElementsAre(u"b", u"b", u"b", u"b"));
}

TEST_F(Containers, AStackWorksWithTheStandardAlgorithms) {
    Stack<int> stack;
    std::ranges::copy(std::vector{5, 3, 1, 4, 2}, std::back_inserter(stack));
    std::ranges::sort(stack);
    stack.erase(1, 2);
    EXPECT_EQ(stack.pop(), 5);
    EXPECT_EQ(stack, (Stack<int>{1, 4}));
}

TEST_F(Containers, AFailedGrowthLeavesTheStackAsItWas) {
    for (int copies = 0; copies < 5; ++copies) {
        Stack<Tracked> stack(4);
        const Tracked* block = stack.data();
        Tracked::copiesLeft = copies;
        EXPECT_THROW(stack.push(stack[0]), std::runtime_error);
        EXPECT_EQ(stack.data(), block);
        EXPECT_EQ(Tracked::alive, 4);
    }
}

TEST_F(Containers, AStackCountsElementsBuiltInPlaceOnlyOnceTheBuildHasSucceeded) {
    for (const int capacity : {8, 2}) {
        Stack<int> stack = {7};
        stack.reserve(capacity);
        const auto fill = [](int* place) { std::iota(place, place + 3, 10); };
        const auto fail = [](int*) { throw std::runtime_error("failed"); };
        EXPECT_THROW(stack.appendBuilt(3, fail), std::runtime_error);
        EXPECT_THAT(stack, ElementsAre(7)) << "room for " << capacity;
        stack.appendBuilt(3, fill);
        EXPECT_THAT(stack, ElementsAre(7, 10, 11, 12)) << "room for " << capacity;
    }
}

TEST_F(Containers, AnArrayKeepsItsElementsOnlyWhenAsked) {
    Array<String> array = {u"a", u"b"};
    array.resize(2, false);
    array.resize(3, true);
    EXPECT_THAT(array, ElementsAre(u"a", u"b", u""));

    Array<String> copy(3);
    const String* block = copy.data();
    copy = array;
    EXPECT_EQ(copy, array);
    EXPECT_EQ(copy.data(), block);

    array.resize(1, false);
    EXPECT_THAT(array, ElementsAre(u""));
    array.resize(0, true);
    EXPECT_EQ(array.data(), nullptr);
}

TEST_F(Containers, TheObjectGoesWithTheLastSharedPtrAndTheBlockWithTheLastWeakPtr) {
    const auto makers = {+[] { return makeShared<Tracked>(); }, +[] { return SharedPtr<Tracked>(new Tracked); },
                         +[] { return SharedPtr<Tracked>(makeAuto<Tracked>()); }};
    for (const auto make : makers) {
        const std::int64_t before = getAllocatedMemory();
        Stack<SharedPtr<Tracked>> owners(3, make());
        EXPECT_EQ(owners[0].getStrongCount(), 3);
        EXPECT_EQ(owners[0].getWeakCount(), 3);

        WeakPtr<Tracked> weak = owners[0];
        EXPECT_EQ(weak.lock(), owners[0]);
        owners.clear();
        EXPECT_EQ(Tracked::alive, 0);
        EXPECT_FALSE(weak.lock());
        EXPECT_GT(getAllocatedMemory(), before);
        weak.reset();
        EXPECT_EQ(getAllocatedMemory(), before);
    }
}

TEST_F(Containers, WeakPointersFindASecondBaseClass) {
    struct First : Polymorphic {
        int first = 1;
    };
    struct Second : Polymorphic, EnableSharedFromThis<Second> {
        int second = 2;
    };
    struct Both : First, Second {};

    const SharedPtr<Both> both = makeShared<Both>();
    EXPECT_EQ(both.getStrongCount(), 1);
    EXPECT_EQ(both.getWeakCount(), 2);
    EXPECT_EQ(WeakPtr<Second>(both).lock()->second, 2);
    EXPECT_EQ(dynamicPointerCast<First>(both->sharedFromThis())->first, 1);
}

TEST_F(Containers, OwnersMayBeAssignedWhatTheyOwn) {
    struct Link : Tracked {
        SharedPtr<Link> shared;
        AutoPtr<Link> owned;
    };
    auto shared = makeShared<Link>();
    shared->shared = makeShared<Link>();
    shared = shared->shared;
    auto owned = makeAuto<Link>();
    owned->owned = makeAuto<Link>();
    owned = std::move(owned->owned);
    EXPECT_EQ(Tracked::alive, 2);
}

TEST_F(Containers, LockingNeverRevivesADyingObject) {
    for (int round = 0; round < 100; ++round) {
        auto owner = makeShared<Tracked>();
        std::atomic<bool> hasStarted = false;
        std::thread observer([weak = WeakPtr<Tracked>(owner), &hasStarted] {
            hasStarted = true;
            hasStarted.notify_one();
            while (const SharedPtr<Tracked> locked = weak.lock()) {
                EXPECT_EQ(Tracked::alive, 1);
            }
        });
        hasStarted.wait(false);
        owner.reset();
        observer.join();
    }
}

} // namespace
