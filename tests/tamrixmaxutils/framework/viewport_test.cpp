// Targets and render items, on a helper that has both.

#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/plugintemplate.h"
#include "tamrixmaxutils/framework/targetableobject.h"
#include "tamrixmaxutils/scene/nodemesh.h"
#include "tamrixmaxutils/scene/spheremesh.h"
#include "tamrixmaxutils/viewport/drawing.h"
#include "tamrixmaxutils/viewport/nodecolors.h"
#include "tamrixmaxutils/viewport/renderitems.h"
#include "tests/tamrixmaxutils/framework/frameworktest.h"

#include <host/viewportdriver.h>
#include <host/wrappercontrol.h>

#include <set>

namespace Testing {
namespace {

using namespace MaxSDK::Graphics;
using HostStandin::DrawnShape;
using Anchor = Tamrix::TargetableObject::Anchor;
using Item = std::shared_ptr<ICustomRenderItem>;

constexpr ParamID DISTANCE = 4;
constexpr Point3 LINE_BLUE(76.f / 255.f, 180.f / 255.f, 252.f / 255.f);

class Pointer;
struct PointerTraits : Tamrix::PluginTraits<Pointer, HelperObject> {};

class Pointer final : public Tamrix::PluginTemplate<PointerTraits>,
                      public Tamrix::TargetableObject,
                      public Tamrix::IShapeMeshSource {
public:
    explicit Pointer(ClassDesc2* const desc, const Anchor anchor = Anchor::NODE)
        : PluginTemplate(desc), TargetableObject(*this, {0.34117648f, 0.47058824f, 0.8f}, anchor) {}

    using TargetableObject::updatesSuspended;
    Item icon;

    unsigned long GetObjectDisplayRequirement() const override { return 0; }
    bool UpdatePerNodeItems(const UpdateDisplayContext&, UpdateNodeContext&, IRenderItemContainer& items) override {
        drawTargetLine(items);
        if (icon) {
            Tamrix::Utils::addRenderItem(items, icon);
        }
        return true;
    }

    Mesh copyShapeMesh(TimeValue) override {
        Mesh mesh;
        Tamrix::Utils::createSphereMesh(mesh, 1.f, 4, 2);
        return mesh;
    }
};

Tamrix::RegisteredClassDesc<Pointer> pointerClass({0x7e57, 4}, HELPER_CLASS_ID, u"Pointer");
const ParamRow POINTER_PARAMS[] = {worldParam(DISTANCE, u"distance", 50.f)};
ParamBlockDesc2 pointerBlock({.name = u"PointerPb", .classDesc = &pointerClass}, POINTER_PARAMS);

/// Passes another controller through.
class WrappingControl final : public Control, public IWrapperControl {
public:
    explicit WrappingControl(Control* const wrapped) { ReplaceReference(0, wrapped); }

    bool Applies() override { return true; }
    void SetInnerControl(Control* const controller) override { ReplaceReference(0, controller); }
    Control* GetInnerControl() override { return inner; }

    void* GetInterface(const ULONG id) override {
        return id == I_WRAPPER_CONTROL ? static_cast<IWrapperControl*>(this) : nullptr;
    }
    SClass_ID SuperClassID() override { return CTRL_MATRIX3_CLASS_ID; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return inner; }
    void SetReference(int, const RefTargetHandle target) override { inner = static_cast<Control*>(target); }
    void GetValue(const TimeValue t, void* const value, Interval& valid, const GetSetMethod method) override {
        inner->GetValue(t, value, valid, method);
    }
    void SetValue(const TimeValue t, void* const value, const int commit, const GetSetMethod method) override {
        inner->SetValue(t, value, commit, method);
    }
    void Copy(Control* const from) override { inner->Copy(from); }
    INode* GetTarget() override { return inner->GetTarget(); }

private:
    Control* inner = nullptr;
};

class Viewport : public FrameworkTest {
protected:
    /// At (0, 0, 10), looking along +Y.
    INode* place(Pointer* const object, const float scale = 1.f) {
        INode* const placed = ip->CreateObjectNode(object);
        placed->SetNodeTM(0, ScaleMatrix({scale, scale, scale}) * RotateXMatrix(DegToRad(90.f)) * TransMatrix(HOME));
        return placed;
    }

    static Point3 positionOf(const INode* const any) { return any->GetNodeTM(0).GetTrans(); }
    static Point3 sightOf(const INode* const any) { return -Normalize(any->GetNodeTM(0).GetRow(2)); }

    HostStandin::Drawing draw() { return HostStandin::drawViewport(view).of(node); }
    Point3 drawnColor() { return Color(draw().shapes.at(0).color); }

    std::shared_ptr<Tamrix::LinesRenderItem> showLine(const Tamrix::Flags<Tamrix::LinesRenderItem::Option> flags = {}) {
        const auto line = std::make_shared<Tamrix::LinesRenderItem>(flags);
        line->AddLineList(std::array{Point3(), Point3(1.f, 0.f, 0.f)}, {});
        pointer.icon = line;
        return line;
    }

    static constexpr Point3 HOME{0.f, 0.f, 10.f};

    Pointer& pointer = create<Pointer>(pointerClass);
    INode* const node = place(&pointer);
    ViewExp& view = ip->GetActiveViewExp();
};

TEST_F(Viewport, TargetingCreatesATargetThatTheNodeFollows) {
    pointer.updateTargetNode(DISTANCE, true);
    INode* const target = node->GetTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(MSTR(target->GetName()), MSTR(u"Helper001.Target"));
    EXPECT_TRUE(target->IsTarget());
    EXPECT_EQ(target->GetWireColor(), 87u | 120u << 8 | 204u << 16);
    EXPECT_THAT(positionOf(node), isNear(HOME));
    EXPECT_THAT(positionOf(target), isNear(Point3(0.f, 50.f, 10.f)));

    target->SetNodeTM(0, TransMatrix({30.f, 0.f, 10.f}));
    EXPECT_THAT(sightOf(node), isNear(Point3(1.f, 0.f, 0.f)));
    pointer.setTargetDistance(80.f, 0);
    EXPECT_THAT(positionOf(target), isNear(Point3(80.f, 0.f, 10.f)));
}

TEST_F(Viewport, RemovingTheTargetKeepsDirectionAndDistanceAndCanBeUndone) {
    pointer.updateTargetNode(DISTANCE, true);
    node->GetTarget()->SetNodeTM(0, TransMatrix({30.f, 0.f, 10.f}));

    undoably([&] { pointer.updateTargetNode(DISTANCE, false); });
    EXPECT_EQ(node->GetTarget(), nullptr);
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), 1);
    EXPECT_THAT(sightOf(node), isNear(Point3(1.f, 0.f, 0.f)));
    EXPECT_FLOAT_EQ(pointer.GetParamBlock(0)->GetFloat(DISTANCE), 30.f);

    theHold.Undo();
    ASSERT_NE(node->GetTarget(), nullptr);
    EXPECT_THAT(positionOf(node->GetTarget()), isNear(Point3(30.f, 0.f, 10.f)));
}

TEST_F(Viewport, AnAnchoredTargetTakesTheNodesPlaceAndGivesItBack) {
    auto* const sun = new Pointer(&pointerClass, Anchor::TARGET);
    INode* const sunNode = place(sun, 2.f);
    sun->updateTargetNode(DISTANCE, true);
    EXPECT_THAT(positionOf(sunNode->GetTarget()), isNear(HOME));
    EXPECT_THAT(positionOf(sunNode), isNear(Point3(0.f, -100.f, 10.f)));

    sun->updateTargetNode(DISTANCE, false);
    EXPECT_THAT(positionOf(sunNode), isNear(HOME));
}

TEST_F(Viewport, NoNodeChangesWhileSuspendedOrOnceOneIsAsWanted) {
    pointer.updatesSuspended = true;
    pointer.updateTargetNode(DISTANCE, true);
    EXPECT_EQ(node->GetTarget(), nullptr);

    pointer.updatesSuspended = false;
    pointer.updateTargetNode(DISTANCE, true);
    INode* const instance = place(&pointer);
    pointer.updateTargetNode(DISTANCE, true);
    EXPECT_EQ(instance->GetTarget(), nullptr);
}

TEST_F(Viewport, TheLookAtControllerGoesInsideAWrapper) {
    auto* const wrapper = new WrappingControl(node->GetTMController());
    node->SetTMController(wrapper);
    pointer.updateTargetNode(DISTANCE, true);
    EXPECT_EQ(node->GetTMController(), wrapper);
    EXPECT_EQ(wrapper->GetInnerControl()->ClassID(), Class_ID(LOOKAT_CONTROL_CLASS_ID, 0));
    EXPECT_THAT(positionOf(node), isNear(HOME));
}

TEST_F(Viewport, TheLineOfAScaledNodeEndsAtItsTargetAndSelectsBoth) {
    EXPECT_EQ(draw().primitiveCount(), 0u);
    node->SetNodeTM(0, ScaleMatrix({0.5f, 0.5f, 0.5f}) * node->GetNodeTM(0));
    pointer.updateTargetNode(DISTANCE, true);
    const Point3 end = positionOf(node->GetTarget());
    EXPECT_THAT(draw().shapes.at(0).points, testing::ElementsAre(isNear(HOME), isNear(end)));
    EXPECT_THAT(drawnColor(), isNear(LINE_BLUE));

    view.getGW()->setTransform(node->GetObjectTM(0));
    Pointer::drawLegacyTargetLine(view.getGW(), node, 0, 0.5f);
    EXPECT_THAT(HostStandin::drawViewport(view).shapes.at(0).points, testing::ElementsAre(isNear(HOME), isNear(end)));

    HostStandin::click(view, HostStandin::pixelOf(view, (HOME + end) / 2.f));
    EXPECT_EQ(ip->GetSelNodeCount(), 2);
    EXPECT_THAT(drawnColor(), isNear(GetSelColor(), 0.005f));
}

TEST_F(Viewport, SelectingANodeRecolorsItsLinesAndEdges) {
    const Mesh mesh = pointer.copyShapeMesh(0);
    const Point3 wire(0.f, 1.f, 0.f);
    node->SetWireColor(Color(wire).toRGB());
    for (const Item& item : {Item(showLine()), Item(std::make_shared<Tamrix::MeshEdgeItem>(&mesh))}) {
        pointer.icon = item;
        EXPECT_THAT(drawnColor(), isNear(wire));
        ip->SelectNode(node);
        EXPECT_THAT(drawnColor(), isNear(GetSelColor(), 0.005f));
        ip->ClearNodeSelection();
        EXPECT_THAT(drawnColor(), isNear(wire));
    }
}

TEST_F(Viewport, TheNodesStateWinsOverAnItemsOwnColor) {
    showLine()->setColorFunction([](INode*, TimeValue) { return Color(1.f, 0.f, 1.f); });
    EXPECT_THAT(drawnColor(), isNear(Point3(1.f, 0.f, 1.f)));
    node->Freeze(TRUE);
    EXPECT_THAT(drawnColor(), isNear(GetFreezeColor(), 0.005f));
    node->SetDependent(TRUE);
    EXPECT_THAT(drawnColor(), isNear(GetUIColor(COLOR_DEPENDENT), 0.005f));
    EXPECT_THAT(Point3(Tamrix::Utils::getGizmoColor(node, true)), isNear(GetFreezeColor()));
}

TEST_F(Viewport, LinesWithoutScaleKeepTheirSize) {
    node->SetNodeTM(0, ScaleMatrix({5.f, 5.f, 5.f}));
    showLine();
    EXPECT_FLOAT_EQ(draw().bounds().Width().x, 5.f);
    showLine(Tamrix::LinesRenderItem::Option::NO_SCALE);
    EXPECT_FLOAT_EQ(draw().bounds().Width().x, 1.f);
}

TEST_F(Viewport, ASolidMeshKeepsItsAlphaWhenSelected) {
    pointer.icon = std::make_shared<Tamrix::MeshRenderItem>(pointer.copyShapeMesh(0), AColor(1.f, 0.f, 0.f, 0.3f));
    EXPECT_EQ(draw().of(DrawnShape::Kind::TRIANGLES).primitiveCount(), 16u);
    EXPECT_THAT(draw().bounds().Center(), isNear(HOME));
    ip->SelectNode(node);
    EXPECT_EQ(draw().shapes.at(0).color, AColor(GetSelColor(), 0.3f));

    pointer.icon = std::make_shared<Tamrix::MeshRenderItem>(Mesh(), AColor());
    EXPECT_EQ(draw().primitiveCount(), 0u);
}

TEST_F(Viewport, ItemsAreHiddenOnlyInTheViewThroughTheirNode) {
    INode* const camera = createNode(u"Freecamera");
    const auto line = showLine();
    line->setHiddenViewNode(camera);
    const auto solid = std::make_shared<Tamrix::MeshRenderItem>(pointer.copyShapeMesh(0), AColor(), camera);
    for (const Item& item : {Item(line), Item(solid)}) {
        pointer.icon = item;
        view.SetViewCamera(nullptr);
        EXPECT_GT(draw().primitiveCount(), 0u);
        view.SetViewCamera(camera);
        EXPECT_EQ(draw().primitiveCount(), 0u);
    }
}

TEST_F(Viewport, ABoxWireHasEachEdgeOnce) {
    view.getGW()->setTransform({});
    Tamrix::Utils::drawBoxWire(view.getGW(), {{}, {1.f, 2.f, 4.f}});
    const std::vector<Point3> ends = HostStandin::drawViewport(view).shapes.at(0).points;
    std::set<std::array<float, 3>> midpoints;
    float totalLength = 0.f;
    for (std::size_t i = 0; i < ends.size(); i += 2) {
        const Point3 sum = ends[i] + ends[i + 1];
        midpoints.insert({sum.x, sum.y, sum.z});
        totalLength += Length(ends[i + 1] - ends[i]);
    }
    EXPECT_EQ(midpoints.size(), 12u);
    EXPECT_EQ(totalLength, 4 * (1.f + 2.f + 4.f));
}

TEST_F(Viewport, ThePivotSnapsWhenItIsNearAndNothingIsBetter) {
    const auto snaps = [&](SnapInfo snap, const int pixelsAway) {
        const IPoint2 mouse = HostStandin::pixelOf(view, HOME) + IPoint2(pixelsAway, 0);
        Tamrix::Utils::snapToPivot(0, node, &snap, &mouse, &view);
        return snap.bestWorld.Equals(HOME);
    };
    SnapInfo rival;
    rival.priority = rival.vertPriority;
    rival.bestDist = 3;
    SnapInfo off;
    off.vertPriority = 0;

    EXPECT_TRUE(snaps({}, 6));
    EXPECT_FALSE(snaps({}, 12));
    EXPECT_TRUE(snaps(rival, 0));
    EXPECT_FALSE(snaps(rival, 6));
    EXPECT_FALSE(snaps(off, 0));
}

TEST_F(Viewport, GeometryAndShapeSourcesGiveTriangles) {
    EXPECT_EQ(Tamrix::Utils::getTriObject(node, 0)->mesh.getNumFaces(), 16);
    EXPECT_EQ(Tamrix::Utils::getTriObject(createNode(u"Box"), 0)->mesh.getNumFaces(), 12);
    EXPECT_EQ(Tamrix::Utils::getTriObject(createNode(u"Omnilight"), 0), nullptr);

    TriObject* const own = CreateNewTriObject();
    INode* const meshNode = ip->CreateObjectNode(own);
    EXPECT_EQ(Tamrix::Utils::getTriObject(meshNode, 0).get(), own);
    EXPECT_EQ(meshNode->GetObjectRef(), own);
}

} // namespace
} // namespace Testing
