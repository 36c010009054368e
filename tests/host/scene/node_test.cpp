#include "tests/support/host/listeners.h"
#include "tests/support/host/scenetest.h"

#include <host/animation.h>
#include <host/classdesc.h>
#include <host/control.h>
#include <host/material.h>
#include <host/namemaker.h>
#include <host/scenefile.h>
#include <host/viewport.h>

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Nodes = HostTest;

constexpr HeardMessage MOVED{REFMSG_CHANGE, PART_TM};
constexpr HeardMessage CHANGED{REFMSG_CHANGE, PART_ALL};

Point3 positionOf(const INode* node, const TimeValue t = 0) {
    return node->GetNodeTM(t).GetTrans();
}

std::vector<INode*> childrenOf(const INode* parent) {
    std::vector<INode*> children;
    for (int i = 0; i < parent->NumberOfChildren(); ++i) {
        children.push_back(parent->GetChildNode(i));
    }
    return children;
}

void key(INode* node, const TimeValue t, const Matrix3& tm) {
    const AnimateSuspend restoredAfterwards;
    AnimateOn();
    node->SetNodeTM(t, tm);
}

TEST_F(Nodes, AreNamedUniquelyAndFoundByNameAndHandle) {
    EXPECT_EQ(ip->GetRootNode()->GetObjectRef(), nullptr);
    createNode(u"Sphere")->SetName(u"box002");
    INode* first = createNode(u"Box");
    INode* second = createNode(u"Box");
    EXPECT_EQ(MSTR(first->GetName()), u"Box001");
    EXPECT_EQ(MSTR(second->GetName()), u"Box003");
    EXPECT_EQ(ip->GetINodeByName(u"BOX003"), second);
    EXPECT_EQ(ip->GetINodeByName(u"Sphere001"), nullptr);

    ULONG handle = 0;
    second->GetObjectRef()->NotifyDependents(FOREVER, reinterpret_cast<PartID>(&handle), REFMSG_GET_NODE_HANDLE);
    EXPECT_EQ(ip->GetINodeByHandle(handle), second);
}

TEST_F(Nodes, NamesShortAndLongAreKeptRenamedUndoneClonedAndSaved) {
    // Around the length of the names that a node keeps within itself.
    const std::vector<std::u16string> names = {u"", u"Box", u"Fourteen_chars", u"Fifteen_letters",
                                               u"A name that is much longer than the others are"};
    std::vector<INode*> nodes;
    for (const std::u16string& name : names) {
        nodes.push_back(createNode(u"Sphere"));
        undoably([&] { nodes.back()->SetName(name.c_str()); });
        EXPECT_EQ(nodes.back()->GetName(), name);
    }
    for (std::size_t i = 1; i < names.size(); ++i) {
        EXPECT_EQ(ip->GetINodeByName(names[i].c_str()), nodes[i]) << i;
        Tab<INode*> clones;
        ip->CloneNodes({nodes[i]}, {}, false, NODE_INSTANCE, nullptr, &clones);
        EXPECT_EQ(clones[0]->GetName(), names[i] + u"001") << i;
    }

    const MSTR path = scratchPath(u"names.max");
    HostStandin::saveScene(path);
    ip->FileReset();
    HostStandin::loadScene(path);
    for (std::size_t i = 1; i < names.size(); ++i) {
        INode* loaded = ip->GetINodeByName(names[i].c_str());
        ASSERT_NE(loaded, nullptr) << i;
        EXPECT_EQ(loaded->GetName(), names[i]);
        undoably([&] { loaded->SetName(u"Renamed"); });
        theHold.Undo();
        EXPECT_EQ(loaded->GetName(), names[i]);
        theHold.Redo();
        EXPECT_EQ(ip->GetINodeByName(u"Renamed"), loaded);
        loaded->SetName(names[i].c_str());
    }
}

TEST_F(Nodes, NewNamesPassOverThoseTakenInAnyCaseAndKeepThoseThatOnlyLookAlike) {
    for (const MCHAR* taken : {u"BOX005", u"box002", u"Box0007", u"Box", u"Box9999999999"}) {
        createNode(u"Sphere")->SetName(taken);
    }
    std::vector<MSTR> made;
    for (int i = 0; i < 6; ++i) {
        made.push_back(createNode(u"Box")->GetName());
    }
    EXPECT_THAT(made, ElementsAre(u"Box001", u"Box003", u"Box004", u"Box006", u"Box007", u"Box008"));
}

TEST_F(Nodes, NamesOfOneNumberInOtherWidthsOrRunsAreFoundAsThemselves) {
    const std::vector<std::u16string> names = {u"Box1",   u"Box01", u"Box001", u"box0001", u"Plane001",
                                               u"Box017", u"Box33", u"B1",     u"1",       u"007",
                                               u"Box",    u"Box16", u"Box0",   u"Box000",  u"Box18446744073709551615"};
    std::vector<INode*> nodes;
    for (const std::u16string& name : names) {
        nodes.push_back(createNode(u"Sphere"));
        nodes.back()->SetName(name.c_str());
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::u16string upper = names[i];
        std::ranges::transform(upper, upper.begin(), [](char16_t c) { return c >= u'a' && c <= u'z' ? c - 32 : c; });
        EXPECT_EQ(ip->GetINodeByName(upper.c_str()), nodes[i]) << i;
    }
    for (const MCHAR* missing : {u"Box00001", u"Box2", u"Box017x", u"Sheet1", u"Box0017", u"01", u"Box00"}) {
        EXPECT_EQ(ip->GetINodeByName(missing), nullptr);
    }
    // A run of made names, its neighbours in the index, leaves and comes back.
    std::vector<INode*> run;
    for (int i = 0; i < 40; ++i) {
        run.push_back(createNode(u"Plane"));
    }
    const MSTR gone = run[20]->GetName();
    const MSTR next = run[21]->GetName();
    undoably([&] { ip->DeleteNode(run[20]); });
    EXPECT_EQ(ip->GetINodeByName(gone), nullptr);
    EXPECT_EQ(ip->GetINodeByName(next), run[21]);
    theHold.Undo();
    for (INode* node : run) {
        EXPECT_EQ(ip->GetINodeByName(node->GetName()), node);
    }
}

TEST_F(Nodes, OfOneNameTheOldestIsFoundWhateverTheCaseAndWhicheverLeaves) {
    INode* oldest = createNode(u"Box");
    INode* middle = createNode(u"Sphere");
    INode* newest = createNode(u"Box");
    oldest->SetName(u"Twin");
    newest->SetName(u"TWIN");
    middle->SetName(u"twin");
    EXPECT_EQ(ip->GetINodeByName(u"tWiN"), oldest);

    undoably([&] { ip->DeleteNode(oldest); });
    EXPECT_EQ(ip->GetINodeByName(u"twin"), middle);
    middle->SetName(u"Other");
    EXPECT_EQ(ip->GetINodeByName(u"twin"), newest);
    EXPECT_EQ(ip->GetINodeByName(u"OTHER"), middle);
    theHold.Undo();
    EXPECT_EQ(ip->GetINodeByName(u"twin"), oldest);
    EXPECT_THAT(childrenOf(ip->GetRootNode()), ElementsAre(oldest, middle, newest));
}

TEST_F(Nodes, ANameMakerNumbersPastTheNamesTakenOnly) {
    createNode(u"Box")->SetName(u"box002");
    const std::unique_ptr<NameMaker> names(ip->NewNameMaker(TRUE));
    std::vector<MSTR> made;
    for (const MCHAR* stem : {u"Box", u"BOX", u"Box007", u"Sphere"}) {
        MSTR name = stem;
        names->MakeUniqueName(name);
        made.push_back(name);
    }
    EXPECT_THAT(made, ElementsAre(u"Box001", u"BOX003", u"Box004", u"Sphere001"));
}

TEST_F(Nodes, ChildrenStayInPlaceWhenLinkedAndThenFollow) {
    INode* parent = createNode(u"Dummy");
    parent->SetNodeTM(0, ScaleMatrix({2, 2, 2}) * RotateZMatrix(1.f) * TransMatrix({1, 2, 3}));
    INode* child = createNode(u"Box", {10, 0, 0});
    key(child, 100, TransMatrix({20, 0, 0}));

    ASSERT_TRUE(parent->AttachChild(child));
    EXPECT_FALSE(child->AttachChild(parent));
    EXPECT_THAT(child->GetNodeTM(0), isNear(TransMatrix({10, 0, 0})));
    EXPECT_THAT(child->GetNodeTM(100), isNear(TransMatrix({20, 0, 0})));

    MessageListener listener(child);
    parent->SetNodeTM(0, parent->GetNodeTM(0) * TransMatrix({0, 0, 5}));
    EXPECT_THAT(listener.take(), ElementsAre(MOVED, CHANGED));
    child->SetObjOffsetPos({0, 1, 0});
    EXPECT_THAT(child->GetObjectTM(0).GetTrans(), isNear(Point3(10, 1, 5)));
    child->SetObjOffsetScale({2, 2, 2});
    EXPECT_THAT(child->GetObjectTM(0), isNear(ScaleMatrix({2, 2, 2}) * TransMatrix({0, 1, 0}) * child->GetNodeTM(0)));
    // Back where it was made, the offset leaves the object where its node is.
    child->SetObjOffsetScale({1, 1, 1});
    child->SetObjOffsetPos({});
    EXPECT_THAT(child->GetObjOffsetScale(), isNear(Point3(1, 1, 1)));
    EXPECT_THAT(child->GetObjectTM(0), isNear(child->GetNodeTM(0)));
}

TEST_F(Nodes, AStillTransformIsSetInWorldSpaceUnderAnyParentAndUndoneWhole) {
    INode* parent = createNode(u"Dummy");
    parent->SetNodeTM(0, RotateZMatrix(1.f) * TransMatrix({1, 2, 3}));
    INode* child = createNode(u"Box");
    ASSERT_TRUE(parent->AttachChild(child));
    const Matrix3 wanted = ScaleMatrix({1, 2, 3}) * RotateXMatrix(0.5f) * TransMatrix({4, 5, 6});
    for (INode* node : {parent, child}) {
        const Matrix3 before = node->GetNodeTM(0);
        MessageListener listener(node);
        undoably([&] { node->SetNodeTM(0, wanted); });
        EXPECT_THAT(node->GetNodeTM(0), isNear(wanted)) << "world space, shear and scale kept";
        EXPECT_THAT(listener.take(), ElementsAre(MOVED, CHANGED));
        EXPECT_FALSE(node->GetTMController()->IsAnimated());
        theHold.Undo();
        EXPECT_THAT(node->GetNodeTM(0), isNear(before));
        theHold.Redo();
        EXPECT_THAT(node->GetNodeTM(0), isNear(wanted));
    }
}

TEST_F(Nodes, KeysBlendEachPartOnItsOwnAndNarrowValidity) {
    INode* node = createNode(u"Box");
    key(node, 100, TransMatrix({10, 0, 0}));
    key(node, 200, RotateZMatrix(1.f) * TransMatrix({10, 0, 0}));
    EXPECT_THAT(node->GetNodeTM(50), isNear(RotateZMatrix(0.25f) * TransMatrix({5, 0, 0})));

    const std::pair<TimeValue, Interval> cases[] = {
        {-5, {TIME_NegInfinity, 0}}, {150, {150, 150}}, {300, {200, TIME_PosInfinity}}};
    for (const auto& [t, expected] : cases) {
        Interval valid = FOREVER;
        node->GetObjTMAfterWSM(t, &valid);
        EXPECT_EQ(valid, expected);
    }

    undoably([&] { node->SetNodeTM(0, TransMatrix({0, 7, 0})); });
    EXPECT_THAT(positionOf(node, 100), isNear(Point3(10, 7, 0))) << "the whole path moves";
    theHold.Undo();
    EXPECT_THAT(positionOf(node, 100), isNear(Point3(10, 0, 0)));
}

TEST_F(Nodes, ALookAtNodeFollowsItsTargetAndTakesItAlongWhenDeleted) {
    INode* camera = createNode(u"Freecamera", {0, -10, 0});
    INode* target = addTarget(*camera, {});
    EXPECT_THAT(camera->GetNodeTM(0), isNear(Matrix3({1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, -10, 0})));
    EXPECT_EQ(target->GetLookatNode(), camera);

    MessageListener listener(camera);
    target->SetNodeTM(0, TransMatrix({0, -10, -3}));
    EXPECT_THAT(listener.take(), ElementsAre(MOVED, CHANGED));
    EXPECT_THAT(camera->GetNodeTM(0), isNear(TransMatrix({0, -10, 0})));

    camera->AttachChild(target);
    camera->SetNodeTM(0, TransMatrix({1, 1, 1}));
    EXPECT_THAT(positionOf(target), isNear(Point3(1, 1, -2))) << "a target below its node must not recurse";

    undoably([&] { ip->DeleteNode(camera); });
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), 0);
    theHold.Undo();
    EXPECT_EQ(camera->GetTarget(), target);
    ip->DeleteNode(target);
    EXPECT_EQ(camera->GetTarget(), nullptr);
}

TEST_F(Nodes, EachChangeReachesDependentsWithItsMessage) {
    INode* node = createNode(u"Box");
    auto* material = static_cast<Mtl*>(ClassDirectory::GetInstance().FindClass(u"Standardmaterial")->Create());
    MessageListener listener(node);
    const std::pair<std::function<void()>, RefMessage> cases[] = {
        {[&] { setObjectParam(*node, u"height", 3); }, REFMSG_CHANGE},
        {[&] { node->SetVisibility(0, 0.5f); }, REFMSG_CHANGE},
        {[&] { node->SetMtl(material); }, REFMSG_NODE_MATERIAL_CHANGED},
        {[&] { node->SetWireColor(1); }, REFMSG_NODE_WIRECOLOR_CHANGED},
        {[&] { node->SetPrimaryVisibility(FALSE); }, REFMSG_NODE_RENDERING_PROPERTY_CHANGED},
        {[&] { node->SetUserPropBuffer(u"a = 1"); }, REFMSG_NODE_RENDERING_PROPERTY_CHANGED},
        {[&] { node->Hide(TRUE); }, REFMSG_NODE_DISPLAY_PROPERTY_CHANGED},
    };
    for (const auto& [change, message] : cases) {
        undoably(change);
        EXPECT_THAT(listener.take(), ElementsAre(HeardMessage{message, PART_ALL}));
        theHold.Undo();
        EXPECT_THAT(listener.take(), testing::Contains(HeardMessage{message, PART_ALL}));
        theHold.Redo();
        listener.take();
    }
    EXPECT_EQ(node->GetVisibility(0), 0.5f);
    material->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    EXPECT_THAT(listener.take(), IsEmpty());
}

TEST_F(Nodes, DeletionAnnouncesThenClearsReferencesAndFreesTheObject) {
    INode* node = createNode(u"Box");
    const ULONG handle = node->GetHandle();
    const AnimHandle object = Animatable::GetHandleByAnim(node->GetObjectRef());
    MessageListener listener(node);
    const NOTIFYPROC stillThere = [](void* param, NotifyInfo* info) {
        auto& dependent = *static_cast<MessageListener*>(param);
        EXPECT_EQ(dependent.GetRef(), info->callParam);
        EXPECT_THAT(dependent.take(), IsEmpty()) << "the dependent heard of the deletion before the scene did";
    };
    NotificationListener notifications{NOTIFY_SCENE_PRE_DELETED_NODE, NOTIFY_SCENE_POST_DELETED_NODE};
    RegisterNotification(stillThere, &listener, NOTIFY_SCENE_PRE_DELETED_NODE);
    ip->DeleteNode(node);
    UnRegisterNotification(stillThere, &listener);

    EXPECT_THAT(notifications.take(), ElementsAre(NOTIFY_SCENE_PRE_DELETED_NODE, NOTIFY_SCENE_POST_DELETED_NODE));
    EXPECT_THAT(listener.take(), ElementsAre(HeardMessage{REFMSG_TARGET_DELETED, PART_ALL}));
    EXPECT_EQ(listener.GetRef(), nullptr);
    EXPECT_EQ(ip->GetINodeByHandle(handle), nullptr);
    EXPECT_EQ(Animatable::GetAnimByHandle(object), nullptr);
}

TEST_F(Nodes, UndoPutsADeletedNodeBackInItsPlaceWithAllItHad) {
    INode* root = ip->GetRootNode();
    INode* first = createNode(u"Box");
    INode* middle = createNode(u"Box", {5, 0, 0});
    INode* last = createNode(u"Box");
    INode* child = createNode(u"Sphere", {0, 3, 0});
    middle->AttachChild(child);
    ip->SelectNode(middle);
    SingleRefMaker holder(middle);

    undoably([&] { ip->DeleteNode(middle); });
    for (int round = 0; round < 2; ++round) {
        EXPECT_THAT(childrenOf(root), ElementsAre(first, last, child));
        EXPECT_THAT(positionOf(child), isNear(Point3(0, 3, 0)));
        EXPECT_EQ(holder.GetRef(), nullptr);
        EXPECT_EQ(ip->GetSelNodeCount(), 0);

        MessageListener rootListener(root);
        theHold.Undo();
        EXPECT_THAT(rootListener.take(), ElementsAre(HeardMessage{REFMSG_NODE_LINK, PART_ALL}));
        EXPECT_THAT(childrenOf(root), ElementsAre(first, middle, last));
        EXPECT_EQ(child->GetParentNode(), middle);
        EXPECT_THAT(positionOf(child), isNear(Point3(0, 3, 0)));
        EXPECT_EQ(holder.GetRef(), middle);
        EXPECT_EQ(ip->GetSelNode(0), middle);
        theHold.Redo();
    }
    const AnimHandle handle = Animatable::GetHandleByAnim(middle);
    theHold.Flush();
    EXPECT_EQ(Animatable::GetAnimByHandle(handle), nullptr);
}

TEST_F(Nodes, UndoingTheCreationOfANodeDeletedSinceDoesNotBringItBack) {
    undoably([] { createNode(u"Box"); });
    ip->DeleteNode(ip->GetINodeByName(u"Box001"));
    theHold.Undo();
    EXPECT_EQ(ip->GetINodeByName(u"Box001"), nullptr);
}

TEST_F(Nodes, SelectionKeepsItsOrderAndIsAnnouncedOncePerChange) {
    INode* a = createNode(u"Box");
    INode* b = createNode(u"Box");
    NotificationListener notifications{NOTIFY_SELECTIONSET_CHANGED};
    ip->SelectNodeTab({b, a, b}, TRUE);
    ip->SelectNode(a, FALSE);
    EXPECT_EQ(notifications.take().size(), 1u);
    EXPECT_THAT((std::array{ip->GetSelNode(0), ip->GetSelNode(1), ip->GetSelNode(2)}), ElementsAre(b, a, nullptr));
    ip->SelectNode(a);
    EXPECT_FALSE(b->Selected());
}

TEST_F(Nodes, AGroupIsHiddenAndDeletedAsAWhole) {
    INode* member = createNode(u"Box", {4, 0, 0});
    INode* head = ip->GroupNodes({member, createNode(u"Box")});
    EXPECT_THAT(positionOf(member), isNear(Point3(4, 0, 0)));
    head->Hide(TRUE);
    EXPECT_TRUE(member->IsNodeHidden(TRUE));
    EXPECT_FALSE(member->IsHidden());
    ip->DeleteNode(head);
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), 0);
}

TEST_F(Nodes, ClonesShareOrCopyTheObjectAndGetATargetOfTheirOwn) {
    INode* source = createNode(u"Omnilight", {0, 0, 9});
    INode* target = addTarget(*source, {1, 0, 0});
    INodeTab instance;
    INodeTab copy;
    source->SetUserPropBuffer(u"lamp = 1");
    source->SetObjOffsetRot(Quat(RotateZMatrix(1.f)));
    ip->CloneNodes({source}, {0, 5, 0}, false, NODE_INSTANCE, nullptr, &instance);
    ip->CloneNodes({source}, {}, false, NODE_COPY, nullptr, &copy);
    // The clone's settings are its own: changing them leaves the source's as they were.
    instance[0]->SetUserPropBuffer(u"");
    instance[0]->SetObjOffsetRot({});
    MSTR text;
    source->GetUserPropBuffer(text);
    EXPECT_EQ(text, u"lamp = 1");
    copy[0]->GetUserPropBuffer(text);
    EXPECT_EQ(text, u"lamp = 1");
    instance[0]->GetUserPropBuffer(text);
    EXPECT_EQ(text, u"");
    EXPECT_THAT(source->GetObjectTM(0), isNear(RotateZMatrix(1.f) * source->GetNodeTM(0)));
    EXPECT_THAT(copy[0]->GetObjectTM(0), isNear(source->GetObjectTM(0)));
    EXPECT_THAT(instance[0]->GetObjectTM(0), isNear(instance[0]->GetNodeTM(0)));

    EXPECT_EQ(instance[0]->GetObjectRef(), source->GetObjectRef());
    EXPECT_NE(copy[0]->GetObjectRef(), source->GetObjectRef());
    EXPECT_EQ(instance[0]->GetTarget(), instance[1]);
    EXPECT_THAT(instance[0]->GetNodeTM(0), isNear(source->GetNodeTM(0) * TransMatrix({0, 5, 0})));
    EXPECT_THAT(positionOf(target), isNear(Point3(1, 0, 0)));

    IInstanceMgr& manager = *IInstanceMgr::GetInstanceMgr();
    INodeTab found;
    EXPECT_EQ(manager.GetInstances(*source, found), 2);
    manager.MakeObjectsUnique({source}, IInstanceMgr::kIndividual);
    EXPECT_EQ(manager.GetInstances(*source, found), 1);
}

TEST_F(Nodes, AClonedTransformHasKeysOfItsOwnAndAStillOneHasNone) {
    INode* keyed = createNode(u"Box");
    key(keyed, 100, TransMatrix({10, 0, 0}));
    INode* still = createNode(u"Box", {0, 3, 0});
    INodeTab clones;
    ip->CloneNodes({keyed, still}, {}, false, NODE_INSTANCE, nullptr, &clones);
    ASSERT_EQ(clones.Count(), 2);

    Control* copied = clones[0]->GetTMController();
    EXPECT_NE(copied, keyed->GetTMController());
    EXPECT_EQ(copied->ClassID(), keyed->GetTMController()->ClassID());
    EXPECT_EQ(copied->NumKeys(), 2);
    key(clones[0], 200, TransMatrix({0, 20, 0}));
    EXPECT_EQ(copied->NumKeys(), 3);
    EXPECT_EQ(keyed->GetTMController()->NumKeys(), 2);
    EXPECT_THAT(positionOf(keyed, 200), isNear(Point3(10, 0, 0)));
    EXPECT_THAT(positionOf(clones[0], 200), isNear(Point3(0, 20, 0)));

    EXPECT_EQ(clones[1]->GetTMController()->NumKeys(), 0);
    EXPECT_THAT(positionOf(clones[1], 50), isNear(Point3(0, 3, 0)));
}

TEST_F(Nodes, AHierarchyOfManyNodesIsClonedWholeInItsOrderWithNewNamesAndLinks) {
    INode* parent = createNode(u"Box");
    std::vector<INode*> children;
    for (int i = 0; i < 6; ++i) {
        children.push_back(createNode(u"Box", {float(i), 0, 0}));
        parent->AttachChild(children.back());
    }
    INodeTab sources;
    INodeTab clones;
    ASSERT_TRUE(ip->CloneNodes({parent}, {}, true, NODE_COPY, &sources, &clones));
    ASSERT_EQ(clones.Count(), 7);

    EXPECT_EQ(sources[0], parent);
    EXPECT_EQ(clones[0]->GetParentNode(), ip->GetRootNode());
    std::vector<INode*> cloned;
    for (int i = 1; i < clones.Count(); ++i) {
        EXPECT_EQ(sources[i], children[i - 1]);
        EXPECT_THAT(positionOf(clones[i]), isNear(Point3(float(i - 1), 0, 0)));
        cloned.push_back(clones[i]);
    }
    EXPECT_EQ(childrenOf(clones[0]), cloned);
    const MCHAR* const names[] = {u"Box008", u"Box009", u"Box010", u"Box011", u"Box012", u"Box013", u"Box014"};
    for (int i = 0; i < clones.Count(); ++i) {
        EXPECT_EQ(MSTR(clones[i]->GetName()), names[i]);
        EXPECT_EQ(ip->GetINodeByName(names[i]), clones[i]);
    }
}

TEST_F(Nodes, AListenerToldOfOneCloneMayDeleteAnother) {
    INode* first = createNode(u"Box");
    INode* second = createNode(u"Sphere");
    first->SetName(u"First");
    second->SetName(u"Second");
    struct Deleter {
        INode* told = nullptr;
        INode* deleted = nullptr;
    } deleter;
    const NOTIFYPROC deleteTheOther = [](void* param, NotifyInfo* info) {
        auto& self = *static_cast<Deleter*>(param);
        if (!self.told) {
            self.told = static_cast<INode*>(info->callParam);
            self.deleted = GetCOREInterface()->GetINodeByName(u"Second001");
            self.deleted->DeleteMe();
        }
    };
    RegisterNotification(deleteTheOther, &deleter, NOTIFY_SCENE_ADDED_NODE);
    INodeTab clones;
    ip->CloneNodes({first, second}, {}, false, NODE_INSTANCE, nullptr, &clones);
    UnRegisterNotification(deleteTheOther, &deleter);

    ASSERT_NE(deleter.deleted, nullptr);
    EXPECT_EQ(clones[0], deleter.told);
    EXPECT_EQ(clones[1], nullptr);
    EXPECT_EQ(ip->GetINodeByName(u"Second001"), nullptr);
    EXPECT_EQ(ip->GetINodeByName(u"First001"), deleter.told);
    EXPECT_EQ(deleter.told->GetObjectRef(), first->GetObjectRef());
}

/// Deletes a node of its own when the node that it watches is deleted, as a plug-in that owns both may.
class DeletesAlong : public MaxSDK::SingleWeakRefMaker {
public:
    DeletesAlong(INode* watched, INode* along) : along(along) { SetRef(watched); }

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, const RefMessage message, BOOL) override {
        if (message == REFMSG_TARGET_DELETED && along) {
            std::exchange(along, nullptr)->DeleteMe();
        }
        return REF_SUCCEED;
    }

    INode* along;
};

TEST_F(Nodes, ANodeThatAListenerDeletesDuringAResetGoesOnceAndTheRestStillGo) {
    INode* earlier = createNode(u"Box");
    INode* later = createNode(u"Sphere");
    INode* last = createNode(u"Box");
    const AnimHandle handles[] = {Animatable::GetHandleByAnim(earlier), Animatable::GetHandleByAnim(later),
                                  Animatable::GetHandleByAnim(last)};
    MessageListener heard(earlier);
    // The newest nodes go first, so the earlier one is still waiting when the later one goes.
    DeletesAlong deleter(later, earlier);
    ip->FileReset();

    EXPECT_EQ(deleter.along, nullptr);
    EXPECT_THAT(heard.take(), ElementsAre(HeardMessage{REFMSG_TARGET_DELETED, PART_ALL}));
    for (const AnimHandle handle : handles) {
        EXPECT_EQ(Animatable::GetAnimByHandle(handle), nullptr);
    }
}

TEST_F(Nodes, TheSceneComesBackFromItsFile) {
    INode* box = createNode(u"Box", {1, 2, 3});
    key(box, 100, TransMatrix({3, 2, 1}));
    box->SetUserPropBuffer(u"age = 7");
    box->SetObjOffsetScale({1, 1, 3});
    box->SetSecondaryVisibility(FALSE);
    box->AttachChild(ip->CreateObjectNode(box->GetObjectRef(), u"twin"));
    ip->GetRootNode()->AddNewXRefFile(u"trees.max")->AttachChild(createNode(u"Sphere"));
    INode* camera = createNode(u"Freecamera", {0, -9, 4});
    addTarget(*camera, {});
    const Matrix3 cameraTM = camera->GetNodeTM(0);
    ip->GetActiveViewExp().SetViewCamera(camera);

    const MSTR path = scratchPath(u"scene.max");
    HostStandin::saveScene(path);
    ip->FileReset();
    EXPECT_EQ(ip->GetINodeByName(u"Box001"), nullptr);
    HostStandin::loadScene(path);

    box = ip->GetINodeByName(u"Box001");
    ASSERT_NE(box, nullptr);
    MSTR text;
    box->GetUserPropBuffer(text);
    EXPECT_EQ(text, u"age = 7");
    EXPECT_THAT(box->GetObjOffsetScale(), isNear(Point3(1, 1, 3)));
    EXPECT_THAT(box->GetChildNode(0)->GetObjOffsetScale(), isNear(Point3(1, 1, 1)));
    EXPECT_FALSE(box->GetSecondaryVisibility());
    EXPECT_THAT(positionOf(box, 50), isNear(Point3(2, 2, 2)));
    EXPECT_EQ(box->GetChildNode(0)->GetObjectRef(), box->GetObjectRef());
    EXPECT_EQ(MSTR(ip->GetRootNode()->GetXRefFileName(0)), u"trees.max");
    EXPECT_EQ(ip->GetRootNode()->GetXRefTree(0)->GetChildNode(0), ip->GetINodeByName(u"Sphere001"));
    EXPECT_THAT(ip->GetActiveViewExp().GetViewCamera()->GetNodeTM(0), isNear(cameraTM));
}

} // namespace
} // namespace Testing
