// Creating, seeing and picking a camera in the viewports.

#include "tamrixmaxutils/camera/icons.h"
#include "tests/support/host/scenetest.h"
#include "tests/support/host/viewportmodes.h"
#include "tests/tamrixmaxutils/camera/cameratest.h"

#include <host/viewportdriver.h>

using namespace Tamrix;
using namespace HostStandin;

namespace Testing {
namespace {

/// The parameter says whether the viewports are retained. The view looks down on the ground.
class CameraViewport : public BothViewportModes<CameraTest> {
protected:
    CameraViewport() {
        view().SetAffineTM(TransMatrix({0.f, 0.f, -600.f}));
        ip->SetRendWidth(640);
        ip->SetRendHeight(320);
    }

    Drawing drawn() const { return drawViewport(view()).of(&cameraNode()); }
    Box3 boundsAfter(const char* change) {
        script(change);
        return drawn().bounds();
    }
};

INSTANTIATE_TEST_SUITE_P(BothPaths, CameraViewport, testing::Bool());

TEST_P(CameraViewport, TheMouseMakesACameraWithItsTargetThatCanBePicked) {
    script("delete c");
    MouseCreation creation(view(), CAMERA_CLASS_ID, TAMRIX_CAMERA_CLASS_ID);
    creation.point(pixelOf(view(), {-100, 0, 0}));
    INode& made = *creation.node();
    EXPECT_EQ(drawViewport(view()).of(&made).primitiveCount(), 0u) << "before it has a direction";
    creation.move(pixelOf(view(), {0, 50, 0}));
    creation.point(pixelOf(view(), {100, 0, 0}));
    ASSERT_TRUE(creation.isFinished());

    ASSERT_TRUE(made.GetTarget());
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), 2);
    EXPECT_TRUE(std::u16string_view(made.GetName()).starts_with(u"TamrixCamera"));
    EXPECT_LT(Length(made.GetNodeTM(0).GetTrans() - Point3(-100, 0, 0)), 1.f);
    EXPECT_LT(Length(made.GetTarget()->GetNodeTM(0).GetTrans() - Point3(100, 0, 0)), 1.f);
    EXPECT_NEAR(cameraOf(made).GetTDist(0), 200.f, 2.f);
    EXPECT_NEAR(cameraOf(made).GetParamBlock(0)->GetFloat(CameraParam::ORTHO_VIEW_SIZE), 400.f * std::tan(PI / 8), 2.f);

    ip->ClearNodeSelection();
    EXPECT_EQ(ip->PickNode(&view(), pixelOf(view(), {-100, 60, 0})), nullptr);
    EXPECT_EQ(ip->PickNode(&view(), pixelOf(view(), {-102, 2, 0})), &made);
    EXPECT_FALSE(made.GetTargetNodePair());
    EXPECT_EQ(ip->PickNode(&view(), pixelOf(view(), {0, 0, 0})), &made);
    EXPECT_TRUE(made.GetTargetNodePair());

    theHold.Undo();
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), 0);
}

TEST_P(CameraViewport, AFreeCameraEndsWhereTheMouseIsReleased) {
    CreateMouseCallBack& callback = *camera().GetCreateMouseCallBack();
    Matrix3 tm;
    EXPECT_EQ(callback.proc(&view(), MOUSE_POINT, 0, 0, pixelOf(view(), {-100, 0, 0}), tm), CREATE_CONTINUE);
    EXPECT_EQ(callback.proc(&view(), MOUSE_POINT, 1, 0, pixelOf(view(), {50, 20, 0}), tm), CREATE_STOP);
    EXPECT_THAT(tm, isNear(TransMatrix({50, 20, 0}), 1.f));
    EXPECT_FALSE(cameraNode().GetTarget());
}

TEST_P(CameraViewport, TheIconKeepsItsSizeOnTheScreen) {
    const float width = drawn().bounds().Width().x;
    EXPECT_NEAR(width, 18.f / 360.f * view().GetVPWorldWidth({}) * view().NonScalingObjectSize(), 1e-3f);
    EXPECT_NEAR(boundsAfter("c.scale = [3,3,3]").Width().x, width, 1e-3f);
    EXPECT_NEAR(boundsAfter("c.iconSize = 2").Width().x, 2.f * width, 1e-3f);
    view().SetAffineTM(TransMatrix({0.f, 0.f, -300.f}));
    EXPECT_NEAR(drawn().bounds().Width().x, width, 1e-3f);
    EXPECT_NEAR(boundsAfter("c.projection = 3").Width().x, width * 20.f / 18.f, 1e-3f);
}

TEST_P(CameraViewport, TheConeAndThePlanesShowWhenAskedForButNotInTheCamerasOwnView) {
    // The depth of the furthest cross-section, which is twice as wide as that; 0 for none.
    const std::pair<const char*, float> steps[] = {
        {"", 0.f},
        {"select c", 100.f},
        {"c.overrideFocusDistance = true; c.dofOverrideFocusDistance = 60", 60.f},
        {"c.showCone = 2", 0.f},
        {"c.showCone = 0; c.projection = 2", 0.f},
        {"c.clippingFar = 200; c.showClipRange = true", 0.f},
        {"c.enableClipping = true", 200.f},
        {"c.projection = 1; c.enviroFar = 300; c.showEnviroRanges = true", 300.f},
    };
    for (const auto& [change, depth] : steps) {
        const Box3 bounds = boundsAfter(change);
        if (depth == 0.f) {
            EXPECT_GT(bounds.pmin.z, -20.f) << change;
        } else {
            EXPECT_THAT(bounds.pmin, isNear(Point3(-depth, -depth / 2.f, -depth))) << change;
        }
    }
    EXPECT_EQ(drawn().of(DrawnShape::Kind::TRIANGLES).primitiveCount(), GetParam() ? 10u : 0u);

    view().SetViewCamera(&cameraNode());
    EXPECT_EQ(drawn().primitiveCount(), 0u);
    EXPECT_EQ(ip->PickNode(&view(), pixelOf(view(), {0, 0, -50})), nullptr);
}

TEST_P(CameraViewport, TheModifierDrawsItsFocusPlaneUnscaled) {
    addModifier();
    EXPECT_GT(boundsAfter("c.scale = [1,2,3]; m.useOverrideFocus = true; c.showCone = 2").pmin.z, -20.f);
    EXPECT_THAT(boundsAfter("select c").pmin, isNear(Point3(-200, -400, -100)));
}

TEST(CameraIcons, HaveTheirSizes) {
    const struct {
        Mesh mesh;
        int vertices;
        int faces;
        Point3 extent;
    } icons[] = {
        {createPerspectiveIconMesh(), 327, 269, {18.f, 12.f, 16.2f}},
        {createSphericalIconMesh(), 360, 316, {19.7f, 18.6f, 19.3f}},
        {createCylindricalIconMesh(), 192, 152, {20.f, 10.f, 17.3f}},
        {createCubeMapIconMesh(), 208, 180, {19.f, 19.f, 19.f}},
    };
    for (const auto& [mesh, vertices, faces, extent] : icons) {
        EXPECT_EQ(mesh.getNumVerts(), vertices);
        EXPECT_EQ(mesh.getNumFaces(), faces);
        EXPECT_LT(Length(mesh.getBoundingBox().Width() - extent), 0.3f) << vertices;
    }
}

} // namespace
} // namespace Testing
