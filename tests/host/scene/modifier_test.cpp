#include "tests/support/host/listeners.h"
#include "tests/support/host/scenetest.h"

#include <host/animation.h>
#include <host/modifier.h>
#include <host/scenefile.h>
#include <host/subsystem.h>
#include <host/triobject.h>

namespace Testing {
namespace {

/// Changes heights, one way or another.
template <ULONG ID, float (*CHANGE)(float)>
class HeightModifier final : public Modifier {
public:
    static inline int evaluations = 0;

    Class_ID ClassID() override { return {ID, 0x5ce9e}; }
    ChannelMask ChannelsUsed() override { return GEOM_CHANNEL; }
    ChannelMask ChannelsChanged() override { return GEOM_CHANNEL; }
    Class_ID InputType() override { return triObjectClassID; }
    void ModifyObject(TimeValue, ModContext&, ObjectState* state, INode*) override {
        ++evaluations;
        for (Point3& vertex : dynamic_cast<TriObject&>(*state->obj).mesh.verts) {
            vertex.z = CHANGE(vertex.z);
        }
    }
};

float raised(const float z) {
    return z + 1.f;
}

float doubled(const float z) {
    return z * 2.f;
}

using Raise = HeightModifier<1, raised>;
using Stretch = HeightModifier<2, doubled>;
HostStandin::BuiltInClass<Raise> raiseClass(OSM_CLASS_ID, {1, 0x5ce9e}, u"Raise");
HostStandin::BuiltInClass<Stretch> stretchClass(OSM_CLASS_ID, {2, 0x5ce9e}, u"Stretch");

float topOf(INode* node, const TimeValue t = 0) {
    return renderMeshOf(*node, t).getBoundingBox().pmax.z;
}

using Modifiers = HostTest;

TEST_F(Modifiers, ApplyFromTheBottomUpToAllInstancesAndAreUndoneAndSaved) {
    INode* node = createNode(u"Box");
    INode* twin = ip->CreateObjectNode(node->GetObjectRef(), u"twin");
    auto* raise = new Raise;
    undoably([&] { ip->AddModifier(*node, *raise); });
    undoably([&] { ip->AddModifier(*node, *new Stretch); });
    EXPECT_EQ(topOf(twin), 52.f);
    EXPECT_EQ(dynamic_cast<IDerivedObject&>(*node->GetObjectRef()).GetModifier(1), raise);

    theHold.Undo();
    EXPECT_EQ(topOf(twin), 26.f);
    theHold.Undo();
    EXPECT_EQ(twin->GetObjectRef()->ClassID(), Class_ID(BOXOBJ_CLASS_ID, 0));
    theHold.Redo();
    theHold.Redo();
    raise->DisableMod();
    EXPECT_EQ(topOf(twin), 50.f);

    const MSTR path = scratchPath(u"stack.max");
    HostStandin::saveScene(path);
    HostStandin::loadScene(path);
    twin = ip->GetINodeByName(u"twin");
    EXPECT_EQ(topOf(twin), 50.f);
    auto& stack = dynamic_cast<IDerivedObject&>(*twin->GetObjectRef());
    stack.GetModifier(1)->EnableMod();
    stack.DeleteModifier(0);
    EXPECT_EQ(topOf(twin), 26.f);
}

TEST_F(Modifiers, TheResultIsKeptWhileValidAndStaysTheSameObject) {
    INode* node = createNode(u"Box");
    ip->AddModifier(*node, *new Raise);
    Object* result = node->EvalWorldState(0).obj;
    Raise::evaluations = 0;
    node->EvalWorldState(500);
    EXPECT_EQ(Raise::evaluations, 0);

    MessageListener listener(node);
    {
        const AnimateSuspend restoredAfterwards;
        AnimateOn();
        setObjectParam(*node, u"height", 35.f, 100);
    }
    EXPECT_THAT(listener.take(), testing::Contains(HeardMessage{REFMSG_CHANGE, PART_ALL}));
    EXPECT_EQ(topOf(node, 50), 31.f);
    EXPECT_EQ(node->EvalWorldState(50).obj, result);
    EXPECT_EQ(result->ObjectValidity(50), Interval(50, 50));
}

TEST_F(Modifiers, LeaveTheBaseMeshAloneAndRefuseWhatTheyCannotTake) {
    TriObject* base = CreateNewTriObject();
    base->mesh.verts = {{0, 0, 4}};
    INode* node = ip->CreateObjectNode(base);
    ip->AddModifier(*node, *new Stretch);
    node->InvalidateWS();
    EXPECT_EQ(topOf(node), 8.f);
    EXPECT_EQ(base->mesh.verts[0].z, 4.f);

    Stretch refused;
    EXPECT_FALSE(ip->AddModifier(*createNode(u"Freecamera"), refused));
}

} // namespace
} // namespace Testing
