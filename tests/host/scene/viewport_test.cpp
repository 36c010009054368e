#include "tests/support/host/listeners.h"
#include "tests/support/host/scenetest.h"

#include <host/camera.h>
#include <host/renderitems.h>
#include <host/subsystem.h>
#include <host/viewportdriver.h>

#include <cstring>

namespace Testing {
namespace {

using namespace HostStandin;
using namespace MaxSDK::Graphics;
using Kind = DrawnShape::Kind;

constexpr Class_ID FLAG_CLASS_ID(0xf1a9, 0x5ce9e);

/// A red pole with a green cloth, shown as render items and sized with the mouse.
class Flag final : public HelperObject, public CreateMouseCallBack {
public:
    float size = 10.f;

    Class_ID ClassID() override { return FLAG_CLASS_ID; }
    CreateMouseCallBack* GetCreateMouseCallBack() override { return this; }
    unsigned long GetObjectDisplayRequirement() const override { return 0; }

    int proc(ViewExp* view, const int message, const int point, int, IPoint2 mouse, Matrix3& tm) override {
        if (message != MOUSE_POINT && message != MOUSE_MOVE) {
            return CREATE_CONTINUE;
        }
        const Point3 at = view->SnapPoint(mouse, mouse);
        if (point == 0) {
            tm.SetTrans(at);
            return CREATE_CONTINUE;
        }
        size = Length(at - tm.GetTrans());
        return message == MOUSE_MOVE ? CREATE_CONTINUE : size > 0.f ? CREATE_STOP : CREATE_ABORT;
    }

    bool UpdatePerNodeItems(const UpdateDisplayContext&, UpdateNodeContext&, IRenderItemContainer& items) override {
        const auto pole = std::make_shared<Utilities::SplineRenderItem>();
        pole->AddLineStrip(std::array{Point3(), Point3(0, size, 0)}, {1, 0, 0}, false, false);
        CustomRenderItemHandle handle;
        handle.SetCustomImplementation(pole);
        items.AddRenderItem(handle);
        handle.SetCustomImplementation(std::make_shared<Cloth>());
        handle.SetVisibilityGroup(RenderItemVisible_Shaded);
        items.AddRenderItem(handle);
        return true;
    }

    int Display(const TimeValue t, INode* node, ViewExp* view, int) override {
        const Point3 corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
        const int edgeFlags[] = {1, 0, 1};
        view->getGW()->setTransform(node->GetObjectTM(t));
        view->getGW()->polyline(3, corners, nullptr, true, edgeFlags);
        return 0;
    }

private:
    class Cloth final : public ICustomRenderItem {
        void Realize(DrawContext&) override {
            const Point3 corners[] = {{0, 0, 0}, {30, 0, 0}, {0, 30, 0}};
            const std::uint32_t order[] = {0, 1, 2};
            vertices.Initialize(sizeof(Point3), 3);
            std::memcpy(vertices.Lock(), corners, sizeof(corners));
            vertices.Unlock();
            indices.Initialize(IndexTypeInt, 3);
            std::memcpy(indices.Lock(), order, sizeof(order));
            indices.Unlock();
        }
        void Display(DrawContext& context) override {
            IVirtualDevice& device = context.GetVirtualDevice();
            device.SetStreamFormat({{}});
            device.SetVertexStreams({vertices});
            device.SetIndexBuffer(indices);
            SolidColorMaterialHandle material;
            material.SetColor({0, 1, 0, 0.5f});
            material.ActivatePass(context, 0);
            device.Draw(PrimitiveTriangleList, 0, 1);
            material.PassesFinished(context);
        }
        std::size_t GetPrimitiveCount() const override { return 1; }

        VertexBufferHandle vertices;
        IndexBufferHandle indices;
    };
};

BuiltInClass<Flag> flagClass(HELPER_CLASS_ID, FLAG_CLASS_ID, u"Flag");

class Viewports : public HostTest {
protected:
    ~Viewports() override { GetIDisplayManager()->SetRetainedModeEnabled(true); }

    INode* pick(ViewExp& in, const Point3& point) { return ip->PickNode(&in, pixelOf(in, point)); }

    ViewExp& view = ip->GetActiveViewExp();
    ViewExp& top = ip->getViewExp(0);
    ViewExp& front = ip->getViewExp(1);
};

TEST_F(Viewports, ACameraViewFollowsItsCameraUntilThatIsDeleted) {
    INode* camera = createNode(u"Freecamera", {0, 0, 100});
    dynamic_cast<CameraObject&>(*camera->GetObjectRef()).SetFOV(0, DegToRad(90.f));
    NotificationListener notifications{NOTIFY_VIEWPORT_CHANGE};
    view.SetViewCamera(camera);
    EXPECT_EQ(notifications.take().size(), 1u);

    EXPECT_EQ(pixelOf(view, {100, 50, 0}), IPoint2(640, 80));
    EXPECT_NEAR(view.GetVPWorldWidth({}), 200.f, 1e-3f);
    EXPECT_FALSE(view.SetAffineTM({}));
    camera->SetNodeTM(0, TransMatrix({100, 50, 100}));
    EXPECT_EQ(pixelOf(view, {100, 50, 0}), IPoint2(320, 240));
    EXPECT_EQ(drawViewport(view).primitiveCount(), 0u) << "the camera does not see itself";

    ip->DeleteNode(camera);
    EXPECT_EQ(view.GetViewCamera(), nullptr);
    EXPECT_EQ(pixelOf(view, {}), IPoint2(320, 240));
}

TEST_F(Viewports, MeshesAreDrawnAsFacesOrEdgesUnlessHidden) {
    INode* box = createNode(u"Box", {100, 0, 0});
    box->SetWireColor(RGB(255, 0, 0));
    createNode(u"Sphere")->Hide(TRUE);

    const Drawing shaded = drawViewport(view);
    EXPECT_EQ(shaded.of(Kind::TRIANGLES).primitiveCount(), 12u);
    EXPECT_THAT(shaded.bounds(), isNear(Box3({87.5f, -12.5f, 0}, {112.5f, 12.5f, 25})));
    EXPECT_EQ(shaded.shapes.at(0).color, AColor(1, 0, 0));

    ip->SelectNode(box);
    const Drawing wire = drawViewport(top).of(box);
    EXPECT_EQ(wire.of(Kind::LINES).primitiveCount(), 12u);
    EXPECT_EQ(wire.shapes.at(0).color, AColor(Color(GetSelColor())));
}

TEST_F(Viewports, RenderItemsAreShownByGroupAndTheWindowIsUsedWithoutThem) {
    INode* flag = createNode(u"Flag", {0, 0, 5});
    const Drawing shaded = drawViewport(view);
    ASSERT_EQ(shaded.shapes.size(), 2u);
    EXPECT_TRUE(shaded.shapes[0].fromRenderItem);
    EXPECT_EQ(shaded.shapes[0].color, AColor(1, 0, 0));
    EXPECT_THAT(shaded.shapes[0].points, testing::ElementsAre(Point3(0, 0, 5), Point3(0, 10, 5)));
    EXPECT_EQ(shaded.shapes[1].color, AColor(0, 1, 0, 0.5f));
    EXPECT_EQ(drawViewport(top).of(Kind::TRIANGLES).primitiveCount(), 0u);

    EXPECT_EQ(pick(view, {10, 10, 5}), flag);
    EXPECT_EQ(pick(top, {10, 10, 5}), nullptr);
    EXPECT_EQ(pick(top, {0, 5, 5}), flag);

    GetIDisplayManager()->SetRetainedModeEnabled(false);
    const Drawing legacy = drawViewport(view);
    EXPECT_FALSE(legacy.shapes.at(0).fromRenderItem);
    EXPECT_EQ(legacy.primitiveCount(), 2u);
}

TEST_F(Viewports, PickingFindsTheNearestNodeInFrontOfTheViewer) {
    view.SetViewCamera(createNode(u"Freecamera", {0, 0, 200}));
    INode* ground = createNode(u"Plane");
    ground->SetNodeTM(0, ScaleMatrix({4, 4, 4}));
    INode* ball = createNode(u"Sphere");
    createNode(u"Box", {0, 0, 300});

    EXPECT_EQ(pick(view, {}), ball);
    EXPECT_EQ(pick(view, {40, 0, 0}), ground);
    const IPoint2 edge = pixelOf(view, {50, 0, 0});
    EXPECT_EQ(ip->PickNode(&view, edge + IPoint2(3, 0)), ground);
    EXPECT_EQ(ip->PickNode(&view, edge + IPoint2(6, 0)), nullptr);
    ball->Freeze(TRUE);
    EXPECT_EQ(pick(view, {}), ground);
}

TEST_F(Viewports, AWindowRegionNeedsTheWholeShapeAndACrossingOneAnyPart) {
    INode* box = createNode(u"Box");
    for (const auto& [reach, crossing, hit] : {std::tuple{0.f, TRUE, TRUE}, {0.f, FALSE, FALSE}, {20.f, FALSE, TRUE}}) {
        IPoint2 corners[] = {pixelOf(top, {-20, -20, 0}), pixelOf(top, {reach, 20, 0})};
        EXPECT_EQ(box->GetObjectRef()->HitTest(0, box, HITTYPE_BOX, crossing, 0, corners, &top), hit) << reach;
    }
}

TEST_F(Viewports, AClickSelectsAWholeGroupUnlessAPickModeTakesIt) {
    class PickBoxes final : public PickModeCallback, public PickNodeCallback {
    public:
        BOOL Filter(INode* node) override { return node->GetObjectRef()->ClassID().PartA() == BOXOBJ_CLASS_ID; }
        PickNodeCallback* GetFilter() override { return this; }
        BOOL Pick(IObjParam*, ViewExp* view) override { return (picked = view->GetClosestHit()) != nullptr; }
        void ExitMode(IObjParam*) override { ++exits; }

        INode* picked = nullptr;
        int exits = 0;
    } mode;
    INode* box = createNode(u"Box", {50, 0, 0});
    ip->GroupNodes({box, createNode(u"Sphere", {-50, 0, 0})});

    ip->SetPickMode(&mode);
    click(view, pixelOf(view, {-50, 0, 0}));
    EXPECT_EQ(ip->GetCurPickMode(), &mode);
    click(view, pixelOf(view, {50, 0, 10}));
    EXPECT_EQ(mode.picked, box);
    EXPECT_EQ(mode.exits, 1);
    EXPECT_EQ(ip->GetSelNodeCount(), 0);

    click(view, pixelOf(view, {50, 0, 10}));
    EXPECT_EQ(ip->GetSelNodeCount(), 3);
}

TEST_F(Viewports, TheMouseCreatesOnTheConstructionPlaneAsOneUndoStep) {
    for (const auto& [in, from, to] : {std::tuple{&view, Point3(10, 20, 0), Point3(40, 60, 0)},
                                       std::tuple{&front, Point3(10, 0, 20), Point3(40, 0, 60)}}) {
        in->SetSnapSpacing(10.f);
        MouseCreation creation(*in, HELPER_CLASS_ID, FLAG_CLASS_ID);
        creation.move(pixelOf(*in, from));
        EXPECT_EQ(creation.node(), nullptr);
        creation.point(pixelOf(*in, from));
        creation.move(pixelOf(*in, to));
        EXPECT_FALSE(creation.isFinished());
        creation.point(pixelOf(*in, to));

        ASSERT_TRUE(creation.isFinished());
        EXPECT_THAT(creation.node()->GetNodeTM(0).GetTrans(), isNear(from));
        EXPECT_FLOAT_EQ(dynamic_cast<Flag&>(*creation.node()->GetObjectRef()).size, 50.f);
        theHold.Undo();
        EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), 0);
    }

    MouseCreation withoutDrag(view, HELPER_CLASS_ID, FLAG_CLASS_ID);
    withoutDrag.point({300, 300});
    withoutDrag.point({300, 300});
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), 0);
    EXPECT_TRUE(theHold.UndoNames().empty());
}

TEST_F(Viewports, DraggingUpMeasuresAHeight) {
    const Point3 base(10, 20, 0);
    EXPECT_NEAR(view.GetCPDisp(base, {0, 0, 1}, pixelOf(view, base), pixelOf(view, {10, 20, 30})), 30.f, 0.5f);
    EXPECT_NEAR(top.GetCPDisp(base, {0, 0, 1}, pixelOf(top, base), pixelOf(top, {10, 50, 0})), 30.f, 0.5f);
}

} // namespace
} // namespace Testing
