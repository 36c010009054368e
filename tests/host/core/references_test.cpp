#include "tests/host/core/gadgets.h"

#include <deque>
#include <gmock/gmock.h>
#include <optional>
#include <random>
#include <set>
#include <thread>

namespace Testing {
namespace {

using References = HostTest;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

TEST_F(References, MessagesClimbWithThePartIdThatEachDependentLeaves) {
    const Made<Hub> leaf, middle(leaf.get()), top(middle.get());
    MessageListener atLeaf(leaf), atTop(top);
    middle->onMessage = [&](ReferenceTarget* from, PartID& partId, RefMessage) {
        EXPECT_EQ(from, leaf);
        partId |= PART_TM;
        return REF_SUCCEED;
    };

    leaf->NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE);
    EXPECT_THAT(atTop.take(), ElementsAre(HeardMessage{REFMSG_CHANGE, PART_GEOM | PART_TM}));
    EXPECT_THAT(atLeaf.take(), ElementsAre(HeardMessage{REFMSG_CHANGE, PART_GEOM}));

    leaf->NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE, NOTIFY_ALL, FALSE);
    EXPECT_THAT(atTop.take(), IsEmpty());
}

TEST_F(References, AnAnswerDecidesWhoElseHears) {
    struct Case {
        RefResult answer;
        std::size_t above, beside;
    };
    for (const Case c : {Case{REF_FAIL, 1, 1}, {REF_DONTCARE, 1, 1}, {REF_STOP, 0, 1}, {REF_HALT, 0, 0}}) {
        const Made<Hub> leaf, middle(leaf.get());
        MessageListener above(middle), beside(leaf);
        middle->onMessage = [c](ReferenceTarget*, PartID&, RefMessage) { return c.answer; };
        leaf->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
        EXPECT_EQ(above.take().size(), c.above) << c.answer;
        EXPECT_EQ(beside.take().size(), c.beside) << c.answer;
    }
}

TEST_F(References, AReceiverMayDeleteTheSenderAndOtherReceivers) {
    auto* sender = new Hub;
    const Made<Hub> first(sender);
    auto* second = new Hub{sender};
    second->onMessage = [](ReferenceTarget*, PartID&, RefMessage) -> RefResult { throw std::logic_error("deleted"); };
    first->onMessage = [&](ReferenceTarget*, PartID&, RefMessage) {
        second->DeleteMe();
        first->DeleteReference(0);
        return REF_SUCCEED;
    };
    const Watch watch(sender);
    sender->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    EXPECT_FALSE(watch.alive());
}

TEST_F(References, AReceiverThatLetGoBeforeItsTurnHearsNothing) {
    const Made<Hub> sender;
    const Made<Hub> first(sender.get()), second(sender.get()), third(sender.get());
    int heardBySecond = 0;
    first->onMessage = [&](ReferenceTarget*, PartID&, RefMessage) {
        second->DeleteReference(0);
        return REF_SUCCEED;
    };
    second->onMessage = [&](ReferenceTarget*, PartID&, RefMessage) {
        ++heardBySecond;
        return REF_SUCCEED;
    };
    MessageListener atThird(third);
    sender->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    EXPECT_EQ(heardBySecond, 0);
    EXPECT_THAT(atThird.take(), ElementsAre(HeardMessage{REFMSG_CHANGE, PART_ALL}));
}

TEST_F(References, LoopsAreRefusedUnlessTheyAreWeak) {
    const Made<Hub> spare, leaf(spare.get()), middle(leaf.get()), top(middle.get());
    EXPECT_EQ(leaf->ReplaceReference(0, top), REF_FAIL);
    EXPECT_EQ(leaf->ReplaceReference(0, leaf), REF_FAIL);
    EXPECT_EQ(leaf->GetReference(0), spare);
    EXPECT_EQ(top->ReplaceReference(1, leaf), REF_SUCCEED);

    spare->weak = true;
    EXPECT_EQ(spare->ReplaceReference(0, top), REF_SUCCEED);
    MessageListener listener(top);
    leaf->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    EXPECT_THAT(listener.take(), testing::Not(IsEmpty()));
}

TEST_F(References, TheLastRealDependentTakesItsTargetsAlong) {
    auto* leaf = new Hub;
    auto* shared = new Hub{leaf};
    const Made<Hub> first(shared, shared);
    auto* second = new Hub{shared};
    MessageListener weak(leaf);
    const Watch watch(leaf);

    first->DeleteReference(0);
    delete second;
    EXPECT_TRUE(watch.alive());
    first->DeleteReference(1);
    EXPECT_FALSE(watch.alive());
    EXPECT_EQ(weak.GetRef(), nullptr);
    EXPECT_THAT(weak.take(), ElementsAre(HeardMessage{REFMSG_TARGET_DELETED, PART_ALL}));
}

TEST_F(References, AMakerThatIsLettingGoOfItsTargetsOnItsWayOutIsNoLongerATargetToLock) {
    struct Witness : Hub {
        std::function<void()> onLastRealDependentGone;
        void RefDeleted(RefMakerHandle) override { onLastRealDependentGone(); }
    };
    const Made<Witness> target(*new Witness);
    auto* maker = new Hub{target.get()};
    const TargetLock onMaker(maker);
    std::optional<ReferenceTarget*> seen;
    target->onLastRealDependentGone = [&] { seen = onMaker.get(); };
    delete maker;
    EXPECT_EQ(seen, std::optional<ReferenceTarget*>(nullptr));
    EXPECT_EQ(onMaker.get(), nullptr);
}

TEST_F(References, DeletionIsAnnouncedBeforeTheSlotsAreCleared) {
    auto* target = new Hub;
    const Made<Hub> passive(target, target), active(target);
    std::vector<ReferenceTarget*> seen;
    passive->onMessage = [&](ReferenceTarget*, PartID&, RefMessage) {
        seen = passive->targets;
        return REF_SUCCEED;
    };
    active->onMessage = [&](ReferenceTarget*, PartID&, RefMessage) {
        active->SetReference(0, nullptr);
        return REF_SUCCEED;
    };
    MessageListener above(active);

    target->DeleteMe();
    EXPECT_THAT(seen, ElementsAre(target, target));
    EXPECT_THAT(passive->targets, ElementsAre(nullptr, nullptr));
    EXPECT_THAT(above.take(), IsEmpty());
}

TEST_F(References, TransferLeavesAWrapperItsOwnReference) {
    auto* inner = new Hub;
    const Made<Hub> user(inner, inner);
    auto* wrapper = new Hub{inner};
    EXPECT_EQ(wrapper->TransferReferences(inner), REF_SUCCEED);
    EXPECT_THAT(user->targets, ElementsAre(wrapper, wrapper));
    EXPECT_THAT(inner->Dependents(), ElementsAre(wrapper));
}

template <class Proc>
struct Visits final : Proc {
    int proc(ReferenceMaker* maker) override {
        makers.push_back(maker);
        return maker == skipBelow ? int{REF_ENUM_SKIP} : int{REF_ENUM_CONTINUE};
    }

    std::vector<ReferenceMaker*> makers;
    ReferenceMaker* skipBelow = nullptr;
};

TEST_F(References, WalksVisitEachObjectOnceInBothDirections) {
    const Made<Hub> leaf, left(leaf.get()), right(leaf.get()), top(left.get(), right.get()), other(right.get());

    Visits<RefEnumProc> down;
    down.BeginEnumeration();
    top->EnumRefHierarchy(down);
    other->EnumRefHierarchy(down);
    down.EndEnumeration();
    EXPECT_THAT(std::exchange(down.makers, {}), ElementsAre(top, left, leaf, right, other));
    down.skipBelow = left;
    top->EnumRefHierarchy(down);
    EXPECT_THAT(down.makers, ElementsAre(top, left, right, leaf));

    Visits<DependentEnumProc> up;
    leaf->DoEnumDependents(&up);
    EXPECT_THAT(up.makers, ElementsAre(leaf, left, top, right, other));
}

TEST_F(References, WalksThatVisitorsBeginWithinAWalkLeaveTheOuterWalksAsTheyWere) {
    const Made<Hub> deepLeaf, deepTop(deepLeaf.get());
    const Made<Hub> innerLeaf, innerTop(innerLeaf.get());
    const Made<Hub> leaf, left(leaf.get()), right(leaf.get()), top(left.get(), right.get());

    struct Nesting final : RefEnumProc {
        int proc(ReferenceMaker* maker) override {
            makers.push_back(maker);
            if (maker == trigger) {
                inner->EnumRefHierarchy(*innerProc);
            }
            return REF_ENUM_CONTINUE;
        }
        std::vector<ReferenceMaker*> makers;
        ReferenceMaker* trigger = nullptr;
        ReferenceMaker* inner = nullptr;
        RefEnumProc* innerProc = nullptr;
    };
    Visits<RefEnumProc> deepest;
    Nesting middle;
    middle.trigger = innerLeaf.get();
    middle.inner = deepTop.get();
    middle.innerProc = &deepest;
    Nesting outer;
    outer.trigger = left.get();
    outer.inner = innerTop.get();
    outer.innerProc = &middle;
    top->EnumRefHierarchy(outer);
    EXPECT_THAT(outer.makers, ElementsAre(top, left, leaf, right));
    EXPECT_THAT(middle.makers, ElementsAre(innerTop, innerLeaf));
    EXPECT_THAT(deepest.makers, ElementsAre(deepTop, deepLeaf));
}

TEST_F(References, AWalkLeavesOutWhatAVisitorDeletedWhileItWaited) {
    const Made<Hub> left, kept;
    auto* doomed = new Hub{kept.get()};
    const Made<Hub> top(left.get(), doomed, kept.get());

    struct Deleting final : RefEnumProc {
        int proc(ReferenceMaker* maker) override {
            makers.push_back(maker);
            if (maker == trigger) {
                victim->DeleteMe();
            }
            return REF_ENUM_CONTINUE;
        }
        std::vector<ReferenceMaker*> makers;
        ReferenceMaker* trigger = nullptr;
        ReferenceMaker* victim = nullptr;
    } down;
    down.trigger = left;
    down.victim = doomed;
    top->EnumRefHierarchy(down);
    EXPECT_THAT(down.makers, ElementsAre(top, left, kept));
}

TEST_F(References, AWalkOverManyObjectsVisitsEachOnce) {
    // Enough of them that the record of those visited changes its form on the way.
    constexpr int TOP_COUNT = 3000;
    const Made<Hub> shared;
    std::vector<std::unique_ptr<Made<Hub>>> tops;
    for (int i = 0; i < TOP_COUNT; ++i) {
        const Made<Hub> own;
        tops.push_back(std::make_unique<Made<Hub>>(shared.get(), own.get()));
    }

    Visits<RefEnumProc> down;
    down.BeginEnumeration();
    for (const auto& top : tops) {
        (*top)->EnumRefHierarchy(down);
    }
    // A second time round, nothing is new.
    for (const auto& top : tops) {
        (*top)->EnumRefHierarchy(down);
    }
    down.EndEnumeration();
    std::set<ReferenceMaker*> distinct(down.makers.begin(), down.makers.end());
    EXPECT_EQ(down.makers.size(), distinct.size());
    EXPECT_EQ(distinct.size(), std::size_t(2 * TOP_COUNT + 1));

    down.makers.clear();
    (*tops.front())->EnumRefHierarchy(down);
    EXPECT_EQ(down.makers.size(), 3u) << "the record is gone with the enumeration";
}

/// That many makers that each reference `material`, made in turn.
TEST_F(References, AMakerKeepsItsLinksWhetherOrNotTheyFitInItsRoomInPlace) {
    for (const std::uint32_t room : {0u, 1u, 3u}) {
        std::vector<Hub*> targets;
        for (int i = 0; i < 5; ++i) {
            targets.push_back(new Hub);
        }
        std::vector<Watch> watches(targets.begin(), targets.end());
        auto* maker = new Hub(room, {targets[0], targets[1], targets[0], targets[2], targets[3], targets[4]});
        for (Hub* target : targets) {
            EXPECT_THAT(target->Dependents(), ElementsAre(maker)) << "room " << room;
        }
        const Made<Hub> beside(targets[1]);
        EXPECT_EQ(maker->FindRef(targets[4]), 5) << "room " << room;

        // The first target is referenced twice, and only its second reference goes.
        maker->DeleteReference(2);
        maker->DeleteReference(3);
        EXPECT_THAT(targets[0]->Dependents(), ElementsAre(maker)) << "room " << room;
        EXPECT_FALSE(watches[2].alive()) << "room " << room;
        maker->DeleteMe();
        EXPECT_THAT(std::vector<bool>({watches[0].alive(), watches[1].alive(), watches[3].alive(), watches[4].alive()}),
                    ElementsAre(false, true, false, false))
            << "room " << room;
        EXPECT_THAT(targets[1]->Dependents(), ElementsAre(beside.get())) << "room " << room;
    }
}

template <typename Users>
Users usersOf(Hub* material, const int count) {
    Users users;
    for (int i = 0; i < count; ++i) {
        users.push_back(new Hub{material});
    }
    return users;
}

/// The material and then its users, in the order that its dependents are visited; the users are deleted after.
void expectDependentsInOrderThenDelete(Hub* material, const std::vector<ReferenceMaker*>& makers) {
    Visits<DependentEnumProc> up;
    material->DoEnumDependents(&up);
    EXPECT_EQ(up.makers, makers);
    for (std::size_t i = 1; i < makers.size(); ++i) {
        makers[i]->DeleteMe();
    }
    EXPECT_FALSE(material->HasDependents());
}

TEST_F(References, ALongListLetsGoOfItsOldestFirstAndTakesNewOnesOnTheWay) {
    const Made<Hub> material;
    std::deque<ReferenceMaker*> users = usersOf<std::deque<ReferenceMaker*>>(material.get(), 60);
    for (int round = 0; !users.empty(); ++round) {
        users.front()->DeleteMe();
        users.pop_front();
        if (round % 4 == 0 && round < 80) {
            users.push_back(new Hub{material.get()});
        }
        ASSERT_THAT(material->Dependents(), ElementsAreArray(users)) << "round " << round;
    }
    EXPECT_FALSE(material->HasDependents());
}

TEST_F(References, AMakerThatLetsGoOfALongListAndComesBackIsInItOnce) {
    const Made<Hub> material;
    std::vector<Hub*> users = usersOf<std::vector<Hub*>>(material.get(), 40);
    std::vector<ReferenceMaker*> expected(users.begin(), users.end());
    // The newest, many times in its own place, and one from the middle, which goes to the end.
    for (Hub* user : {users.back(), users.back(), users.back(), users[17], users[17]}) {
        user->DeleteReference(0);
        EXPECT_EQ(std::ranges::count(material->Dependents(), user), 0);
        user->ReplaceReference(0, material);
        std::erase(expected, user);
        expected.push_back(user);
        ASSERT_THAT(material->Dependents(), ElementsAreArray(expected));
    }
    for (int round = 0; round < 3; ++round) {
        for (Hub* user : users) {
            user->DeleteReference(0);
        }
        EXPECT_FALSE(material->HasDependents()) << "round " << round;
        for (Hub* user : users) {
            user->ReplaceReference(0, material);
        }
        ASSERT_THAT(material->Dependents(), ElementsAreArray(users.begin(), users.end())) << "round " << round;
    }
    for (Hub* user : users) {
        user->DeleteMe();
    }
    EXPECT_FALSE(material->HasDependents());
}

TEST_F(References, ALongListEmptiedFromAnEndStillFindsEveryLinkWhenLinksComeAndGoBetween) {
    // A list emptied from one end gives up its index and must make it again once it is searched or joined; each round
    // lets it go from the other end for longer, then changes the middle.
    for (const bool newestFirst : {true, false}) {
        const Made<Hub> material;
        std::deque<Hub*> users = usersOf<std::deque<Hub*>>(material.get(), 200);
        for (const std::size_t leaving : {10u, 60u, 90u}) {
            for (std::size_t i = 0; i < leaving; ++i) {
                Hub* user = newestFirst ? users.back() : users.front();
                newestFirst ? users.pop_back() : users.pop_front();
                user->DeleteMe();
            }
            // Two new ones join and the first of them goes; one from the middle goes and comes back, and one goes for
            // good.
            auto* joining = new Hub{material.get()};
            users.push_back(new Hub{material.get()});
            joining->DeleteMe();
            Hub* returning = users[users.size() / 3];
            returning->DeleteReference(0);
            returning->ReplaceReference(0, material);
            std::erase(users, returning);
            users.push_back(returning);
            Hub* leavingForGood = users[users.size() / 2];
            std::erase(users, leavingForGood);
            leavingForGood->DeleteMe();
            ASSERT_THAT(material->Dependents(), ElementsAreArray(users.begin(), users.end()))
                << "newest first " << newestFirst << ", after " << leaving;
        }
        // From the middle, where only the index finds them.
        while (!users.empty()) {
            Hub* user = users[users.size() / 2];
            users.erase(users.begin() + std::ptrdiff_t(users.size() / 2));
            user->DeleteMe();
            ASSERT_THAT(material->Dependents(), ElementsAreArray(users.begin(), users.end()))
                << "newest first " << newestFirst;
        }
        EXPECT_FALSE(material->HasDependents());
    }
}

TEST_F(References, ALongListThatLosesItsOldestWhileItIsSearchedFindsTheRestAfterClosingUp) {
    const Made<Hub> material;
    std::deque<Hub*> users = usersOf<std::deque<Hub*>>(material.get(), 120);
    // One from the middle takes a second reference and lets go of it again, which only the index finds.
    const auto searchFor = [&](Hub* user) {
        user->ReplaceReference(1, material);
        ASSERT_THAT(material->Dependents(), ElementsAreArray(users.begin(), users.end()));
        user->DeleteReference(1);
    };
    // The oldest go one by one, each followed by a search, so that the list keeps its index while it closes up.
    for (int round = 0; round < 70; ++round) {
        users.front()->DeleteMe();
        users.pop_front();
        searchFor(users[users.size() / 2]);
    }
    // New users take the room that the others moved up from, and every one of those is still found.
    for (int i = 0; i < 80; ++i) {
        users.push_back(new Hub{material.get()});
    }
    for (Hub* user : std::vector(users.begin(), users.end())) {
        searchFor(user);
    }
    ASSERT_THAT(material->Dependents(), ElementsAreArray(users.begin(), users.end()));
    for (Hub* user : users) {
        user->DeleteMe();
    }
    EXPECT_FALSE(material->HasDependents());
}

TEST_F(References, ALongListOfDependentsKeepsItsOrderThroughRemovals) {
    const Made<Hub> material;
    std::vector<ReferenceMaker*> users = usersOf<std::vector<ReferenceMaker*>>(material.get(), 100);
    for (int i = 0; i < 100; i += 3) {
        users[i]->DeleteMe();
    }
    std::erase_if(users, [i = 0](ReferenceMaker*) mutable { return i++ % 3 == 0; });
    users.push_back(new Hub{material.get()});
    users.insert(users.begin(), material.get());
    expectDependentsInOrderThenDelete(material.get(), users);
}

TEST_F(References, AListKeepsItsLinksInOrderAsItGrowsLongerThanAnyOther) {
    // Far past the length at which a list's links move to pages of their own, and past the next growth of those.
    constexpr int COUNT = 200'000;
    const Made<Hub> material;
    std::vector<ReferenceMaker*> users = usersOf<std::vector<ReferenceMaker*>>(material.get(), COUNT);
    users.insert(users.begin(), material.get());
    expectDependentsInOrderThenDelete(material.get(), users);
}

TEST_F(References, AListKeepsItsOrderWhicheverOfItsLinksGoAndCome) {
    // Removals from either end, from between gaps and from the middle, while the list grows past the length at which
    // it is indexed and shrinks back below it.
    enum Step { NEWEST, OLDEST, ANY, RETURNS, JOINS };
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        const Made<Hub> material;
        std::deque<Hub*> users = usersOf<std::deque<Hub*>>(material.get(), 12);
        std::mt19937 random(seed);
        for (int round = 0; round < 600; ++round) {
            const auto step = Step(std::uniform_int_distribution<int>(0, 5)(random) % 5);
            auto any = std::uniform_int_distribution<std::size_t>(0, users.empty() ? 0 : users.size() - 1);
            if (users.empty() || step == JOINS || (step != RETURNS && round % 2 == 0 && round % 200 < 100)) {
                users.push_back(new Hub{material.get()});
            } else if (step == RETURNS) {
                const auto at = users.begin() + std::ptrdiff_t(any(random));
                Hub* user = *at;
                user->DeleteReference(0);
                user->ReplaceReference(0, material);
                users.erase(at);
                users.push_back(user);
            } else {
                const auto at = step == NEWEST   ? users.end() - 1
                                : step == OLDEST ? users.begin()
                                                 : users.begin() + std::ptrdiff_t(any(random));
                (*at)->DeleteMe();
                users.erase(at);
            }
            ASSERT_THAT(material->Dependents(), ElementsAreArray(users.begin(), users.end()))
                << "seed " << seed << ", round " << round;
            ASSERT_EQ(bool(material->HasRealDependents()), !users.empty()) << "seed " << seed << ", round " << round;
        }
        for (Hub* user : users) {
            user->DeleteMe();
        }
        EXPECT_FALSE(material->HasDependents()) << seed;
    }
}

TEST_F(References, ALongListFindsDependentsMadeAnyNumberOfObjectsApart) {
    for (const int apart : {1, 2, 16, 64, 1000}) {
        const Made<Hub> material;
        std::vector<Hub*> users;
        for (int i = 0; i < 300; ++i) {
            users.push_back(new Hub{material.get()});
            for (int spare = 1; spare < apart; ++spare) {
                (new Hub)->DeleteMe();
            }
        }
        // Out of order, so that removals leave holes all through the list and its index.
        for (std::size_t i = 0; i < users.size(); i += 7) {
            users[i]->DeleteMe();
        }
        std::erase_if(users, [i = 0](Hub*) mutable { return i++ % 7 == 0; });
        std::vector<Hub*> heard;
        for (Hub* user : users) {
            user->onMessage = [&heard, user](ReferenceTarget*, PartID&, RefMessage) {
                heard.push_back(user);
                return REF_SUCCEED;
            };
        }
        material->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
        EXPECT_EQ(heard, users) << apart;
        EXPECT_THAT(material->Dependents(), ElementsAreArray(users.begin(), users.end())) << apart;
        while (!users.empty()) {
            users[users.size() / 2]->DeleteMe();
            users.erase(users.begin() + std::ptrdiff_t(users.size() / 2));
        }
        EXPECT_FALSE(material->HasDependents()) << apart;
    }
}

TEST_F(References, ALongListFindsTheMakersThatJoinedItLastWhereverTheyAreLookedFor) {
    // Makers newer than all others join a long list at its end without a search: one of them must still be found from
    // the middle, and a second reference from each, taken after others have joined, must count in its own link.
    const Made<Hub> material;
    std::vector<Hub*> users = usersOf<std::vector<Hub*>>(material.get(), 60);
    for (const std::size_t leaving : {40u, 20u}) {
        users[leaving]->DeleteMe();
        users.erase(users.begin() + std::ptrdiff_t(leaving));
        ASSERT_THAT(material->Dependents(), ElementsAreArray(users.begin(), users.end())) << leaving;
    }
    users.push_back(new Hub{material.get()});
    for (auto user = users.rbegin(); user != users.rend(); ++user) {
        (*user)->ReplaceReference(1, material);
    }
    ASSERT_THAT(material->Dependents(), ElementsAreArray(users.begin(), users.end()));
    for (Hub* user : users) {
        user->DeleteReference(0);
    }
    ASSERT_THAT(material->Dependents(), ElementsAreArray(users.begin(), users.end()));
    while (!users.empty()) {
        Hub* user = users[users.size() / 2];
        users.erase(users.begin() + std::ptrdiff_t(users.size() / 2));
        user->DeleteReference(1);
        ASSERT_THAT(material->Dependents(), ElementsAreArray(users.begin(), users.end()));
        user->DeleteMe();
    }
    EXPECT_FALSE(material->HasDependents());
}

TEST_F(References, ClonesShareAmongThemselvesWhatTheOriginalsShare) {
    const Made<Gadget> original, map;
    const Made<FakeNode> node;
    map->block->SetValue(GadgetParam::SIDES, 0, 9);
    original->block->SetValue(GadgetParam::PART, 0, map);
    original->block->SetValue(GadgetParam::SPARE, 0, map);
    original->block->SetValue(GadgetParam::NODE, 0, node);
    original->AddAppDataChunk({Class_ID(1, 2), 3, 4, {5, 6}});

    const Made<Gadget> clone(*static_cast<Gadget*>(CloneRefHierarchy(original)));
    EXPECT_EQ(clone->block->GetOwner(), clone);
    EXPECT_NE(clone->part(), map);
    EXPECT_EQ(clone->part(), clone->part(GadgetParam::SPARE));
    EXPECT_EQ(clone->part()->block->GetInt(GadgetParam::SIDES), 9);
    EXPECT_EQ(clone->block->GetReferenceTarget(GadgetParam::NODE), node);
    EXPECT_THAT(clone->GetAppDataChunk(Class_ID(1, 2), 3, 4)->data, ElementsAre(5, 6));
    EXPECT_THAT(clone->events, IsEmpty());
}

TEST_F(References, WorkersCloneChangeAndDeleteSideBySideWithoutTouchingUndo) {
    const Made<Gadget> original;
    const Made<FakeNode> node;
    original->block->SetValue(GadgetParam::NODE, 0, node);

    undoably([&] {
        std::vector<std::jthread> workers;
        for (int i = 0; i < 4; ++i) {
            workers.emplace_back([&] {
                for (int round = 0; round < 100; ++round) {
                    const Made<Gadget> clone(*static_cast<Gadget*>(CloneRefHierarchy(original)));
                    clone->block->SetValue(GadgetParam::SIZE, 0, 3.f);
                }
            });
        }
    });
    EXPECT_THAT(node->Dependents(), ElementsAre(original->block));
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());
}

TEST_F(References, AHundredThousandDependentsAndTargetsCostAFewSlotReadsEach) {
    constexpr int COUNT = 100'000;
    const Made<Hub> material, list, map;
    for (int i = 0; i < COUNT; ++i) {
        list->ReplaceReference(i, new Hub{material});
    }
    EXPECT_EQ(material->ReplaceReference(0, map), REF_SUCCEED);
    EXPECT_EQ(map->ReplaceReference(0, list), REF_FAIL);

    MessageListener listener(list);
    map->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    EXPECT_EQ(listener.take().size(), COUNT);
    for (int i = COUNT - 1; i >= 0; --i) {
        list->targets[i]->DeleteMe();
    }
    EXPECT_FALSE(material->HasDependents());
    EXPECT_LT(list->slotReads, 10 * COUNT);
}

} // namespace
} // namespace Testing
