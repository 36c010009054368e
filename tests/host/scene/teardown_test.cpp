#include "tests/support/host/listeners.h"
#include "tests/support/host/scenetest.h"

#include <host/classdesc.h>
#include <host/control.h>
#include <host/material.h>

namespace Testing {
namespace {

using Teardown = HostTest;

/// Deletes other nodes when the node that it watches is deleted, as a plug-in that owns several may.
class DeletesOthers : public MaxSDK::SingleWeakRefMaker {
public:
    DeletesOthers(INode* watched, std::vector<AnimHandle> others) : others(std::move(others)) { SetRef(watched); }

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, const RefMessage message, BOOL) override {
        if (message == REFMSG_TARGET_DELETED) {
            ++heard;
            for (const AnimHandle other : std::exchange(others, {})) {
                if (auto* node = static_cast<INode*>(Animatable::GetAnimByHandle(other))) {
                    node->DeleteMe();
                }
            }
        }
        return REF_SUCCEED;
    }

    std::vector<AnimHandle> others;
    int heard = 0;
};

TEST_F(Teardown, NodesThatListenersDeleteWhileTheyWaitGoOnceAndTheRestStillGo) {
    // Enough nodes that those deleted by listeners lie in every stretch of the ones still waiting, near and far.
    constexpr int COUNT = 60;
    std::vector<INode*> nodes;
    std::vector<AnimHandle> handles;
    for (int i = 0; i < COUNT; ++i) {
        nodes.push_back(createNode(i % 2 ? u"Box" : u"Sphere"));
        handles.push_back(Animatable::GetHandleByAnim(nodes.back()));
    }
    // The newest nodes go first; each fifth takes a few of those that would go after it, some right after it, some
    // a dozen nodes later.
    std::vector<std::unique_ptr<DeletesOthers>> listeners;
    for (int i = COUNT - 1; i >= 20; i -= 5) {
        listeners.push_back(std::make_unique<DeletesOthers>(
            nodes[i], std::vector<AnimHandle>{handles[i - 1], handles[i - 4], handles[i - 9], handles[i - 13]}));
    }
    MessageListener firstHeard(nodes[0]);
    ip->FileReset();

    for (const auto& listener : listeners) {
        EXPECT_EQ(listener->heard, 1);
        EXPECT_EQ(listener->GetRef(), nullptr);
    }
    EXPECT_THAT(firstHeard.take(), testing::ElementsAre(HeardMessage{REFMSG_TARGET_DELETED, PART_ALL}));
    for (const AnimHandle handle : handles) {
        EXPECT_EQ(Animatable::GetAnimByHandle(handle), nullptr);
    }
}

/// Takes other nodes out of the scene when the node that it watches is deleted, as a plug-in's clean-up may.
class TakesOut : public MaxSDK::SingleWeakRefMaker {
public:
    TakesOut(Interface* ip, INode* watched, std::vector<AnimHandle> others) : ip(ip), others(std::move(others)) {
        SetRef(watched);
    }

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, const RefMessage message, BOOL) override {
        if (message == REFMSG_TARGET_DELETED) {
            for (const AnimHandle other : std::exchange(others, {})) {
                if (auto* node = static_cast<INode*>(Animatable::GetAnimByHandle(other))) {
                    ip->DeleteNode(node, FALSE);
                }
            }
        }
        return REF_SUCCEED;
    }

    Interface* ip;
    std::vector<AnimHandle> others;
};

TEST_F(Teardown, NodesThatListenersTakeOutOfTheSceneWhileTheyWaitGoOnceAndTheRestStillGo) {
    std::vector<INode*> nodes;
    std::vector<AnimHandle> handles;
    for (int i = 0; i < 12; ++i) {
        nodes.push_back(createNode(u"Box"));
        handles.push_back(Animatable::GetHandleByAnim(nodes.back()));
    }
    // The newest nodes go first, so the ones taken out are still waiting; one of them has a child, which stays.
    nodes[2]->AttachChild(nodes[3]);
    TakesOut takesOut(ip, nodes[9], {handles[2], handles[5]});
    MessageListener takenOut(nodes[2]), child(nodes[3]);
    ip->FileReset();

    EXPECT_EQ(takesOut.others.size(), 0u);
    EXPECT_THAT(takenOut.take(), testing::Contains(HeardMessage{REFMSG_TARGET_DELETED, PART_ALL}));
    EXPECT_THAT(child.take(), testing::Contains(HeardMessage{REFMSG_TARGET_DELETED, PART_ALL}));
    for (const AnimHandle handle : handles) {
        EXPECT_EQ(Animatable::GetAnimByHandle(handle), nullptr);
    }
}

TEST_F(Teardown, ObjectsAndMaterialsThatNodesShareGoWithTheLastOfThem) {
    INode* first = createNode(u"Box");
    first->SetMtl(static_cast<Mtl*>(ClassDirectory::GetInstance().FindClass(u"Standardmaterial")->Create()));
    const AnimHandle shared[] = {Animatable::GetHandleByAnim(first->GetObjectRef()),
                                 Animatable::GetHandleByAnim(first->GetMtl())};
    std::vector<AnimHandle> controllers;
    for (int i = 0; i < 40; ++i) {
        INode* node = createNode(u"Box");
        node->SetObjectRef(first->GetObjectRef());
        node->SetMtl(first->GetMtl());
        controllers.push_back(Animatable::GetHandleByAnim(node->GetTMController()));
    }
    ip->FileReset();

    for (const AnimHandle handle : shared) {
        EXPECT_EQ(Animatable::GetAnimByHandle(handle), nullptr);
    }
    for (const AnimHandle handle : controllers) {
        EXPECT_EQ(Animatable::GetAnimByHandle(handle), nullptr);
    }
}

/// Notes the selection when the node that it watches is deleted.
class SelectionWatcher : public MaxSDK::SingleWeakRefMaker {
public:
    SelectionWatcher(Interface* ip, INode* watched) : ip(ip) { SetRef(watched); }

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, const RefMessage message, BOOL) override {
        if (message == REFMSG_TARGET_DELETED) {
            for (int i = 0; i < ip->GetSelNodeCount(); ++i) {
                seen.push_back(Animatable::GetHandleByAnim(ip->GetSelNode(i)));
            }
        }
        return REF_SUCCEED;
    }

    Interface* ip;
    std::vector<AnimHandle> seen;
};

TEST_F(Teardown, TheSelectionHoldsOnlyTheSelectedNodesThatAreLeftWhileTheSceneGoes) {
    std::vector<INode*> nodes;
    for (int i = 0; i < 12; ++i) {
        nodes.push_back(createNode(u"Box"));
        if (i % 3 != 1) {
            ip->SelectNode(nodes.back(), FALSE);
        }
    }
    const auto handles = [&](std::initializer_list<int> indexes) {
        std::vector<AnimHandle> found;
        for (const int i : indexes) {
            found.push_back(Animatable::GetHandleByAnim(nodes[i]));
        }
        return found;
    };
    const std::vector<AnimHandle> firstSelected = handles({0, 2}), watchedToo = handles({0, 2, 5});

    // A node deleted on its own leaves the selection and the name index at once.
    const MSTR name = nodes[3]->GetName();
    nodes[3]->DeleteMe();
    EXPECT_EQ(ip->GetINodeByName(name), nullptr);
    EXPECT_EQ(ip->GetSelNodeCount(), 7);

    // The newest nodes go first, so when the sixth goes, of the selected ones only the first two are left beside it.
    SelectionWatcher watcher(ip, nodes[5]);
    ip->FileReset();
    EXPECT_THAT(watcher.seen, testing::IsSupersetOf(firstSelected));
    EXPECT_THAT(watcher.seen, testing::IsSubsetOf(watchedToo));
    EXPECT_EQ(ip->GetSelNodeCount(), 0);
}

} // namespace
} // namespace Testing
