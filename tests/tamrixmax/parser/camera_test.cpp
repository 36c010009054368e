#include "tamrixmax/parsers/cameraparser/cameraparser.h"
#include "tests/tamrixmax/parser/parsertest.h"

#include <host/atmosphere.h>
#include <host/bake.h>
#include <host/physicalcamera.h>
#include <host/viewport.h>

using namespace Tamrix;
using testing::ElementsAre;

namespace Testing {
namespace {

class Camera : public ParserTest {
protected:
    CameraParseResult parseThrough(const std::string& camera) {
        script("cam = " + camera + R"(; cam.name = "Cam")");
        return parseThrough(&node(u"Cam"));
    }

    CameraParseResult parseThrough(INode* camera) {
        params.cameraNode = camera;
        params.settings->clearOverrides();
        params.update();
        return parseCamera(params, *params.settings, engineScene());
    }
};

/// In pixels from the bottom left corner.
Vector2 centreOfCoverage(Picture picture) {
    for (Rgb& pixel : picture.pixels) {
        pixel = Rgb(pixel.a);
    }
    return picture.centroid();
}

TEST_F(Camera, AKnownPointLandsOnTheExpectedPixel) {
    // Every view is 200 units wide where the dot is, so that it lies 3/4 across and 1/8 of the width above the middle.
    constexpr const char* PERSPECTIVE = "Freecamera pos:[0,0,100] fov:90";
    constexpr const char* ORTHO = "Freecamera pos:[0,0,700] fov:90 targetDistance:100 orthoProjection:true";
    const struct {
        const char* camera;
        RendType type;
        RECT region;
        float pixelAspect;
        Pixel size;
        Vector2 expected;
    } cases[] = {
        {PERSPECTIVE, RENDTYPE_NORMAL, {}, 1.f, {64, 32}, {48.f, 24.f}},
        {ORTHO, RENDTYPE_NORMAL, {}, 1.f, {64, 32}, {48.f, 24.f}},
        {PERSPECTIVE, RENDTYPE_NORMAL, {}, 0.5f, {64, 32}, {48.f, 20.f}},
        {PERSPECTIVE, RENDTYPE_REGIONCROP, {40, 2, 52, 26}, 1.f, {12, 24}, {8.f, 18.f}},
        {ORTHO, RENDTYPE_REGIONCROP, {40, 2, 52, 26}, 1.f, {12, 24}, {8.f, 18.f}},
        {PERSPECTIVE, RENDTYPE_REGION, {32, 0, 64, 16}, 1.f, {64, 32}, {48.f, 24.f}},
        {PERSPECTIVE, RENDTYPE_BLOWUP, {24, 4, 56, 20}, 1.f, {64, 32}, {48.f, 24.f}},
    };
    script("Plane length:8 width:8 pos:[50,25,0]; r.main_passLimit = 32");
    ViewExp& viewport = ip->GetActiveViewExp();
    viewport.SetSize(64, 32);
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        viewport.SetRegionRect(test.region);
        viewport.SetBlowupRect(test.region);
        ip->SetRendApect(test.pixelAspect);
        request = {.width = 64, .height = 32, .type = test.type};
        const Picture picture = render(std::string("viewport.setCamera (") + test.camera + ")");
        EXPECT_EQ(picture.pixels.size(), test.size);
        EXPECT_NEAR(centreOfCoverage(picture).x, test.expected.x, 0.15f);
        EXPECT_NEAR(centreOfCoverage(picture).y, test.expected.y, 0.15f);
    }
}

TEST_F(Camera, AViewportShowsWhatItDoesOnTheScreenAndHasNoDepthOfField) {
    script("Plane length:8 width:8 pos:[50,25,0]; r.main_passLimit = 32");
    settings().set(Prop::DOF_USE, true);
    ViewExp& viewport = ip->GetActiveViewExp();
    for (const bool perspective : {true, false}) {
        viewport.SetViewUser(perspective);
        viewport.SetAffineTM(TransMatrix({0.f, 0.f, perspective ? -100.f : 30.f}));
        viewport.SetFOV(DegToRad(90.f));
        viewport.SetFocalDist(100.f);
        const Vector2 dot = centreOfCoverage(render());
        EXPECT_NEAR(dot.x, 24.f, 0.15f) << perspective;
        EXPECT_NEAR(dot.y, 20.f, 0.15f) << perspective;
        EXPECT_FALSE(engineScene().getCamera().dofEnabled);
    }
}

TEST_F(Camera, TakesItsLensFromTheSettings) {
    settings().set(Prop::DOF_USE, true);
    settings().set(Prop::DOF_SENSOR_WIDTH, 24.f);
    settings().set(Prop::F_STOP, 2.f);
    settings().set(Prop::DOF_BOKEH_SHAPE, int(BokehShape::IMAGE));
    const CameraData camera =
        parseThrough("Freecamera targetDistance:70 clipManually:true nearclip:10 farclip:10").camera;
    EXPECT_TRUE(camera.dofEnabled);
    EXPECT_FLOAT_EQ(camera.filmWidth, 2.4f);
    EXPECT_EQ(camera.fNumber, 2.f);
    EXPECT_EQ(camera.focusDistance.value, 70.f);
    EXPECT_EQ(camera.bokehShape, BokehShape::CIRCULAR) << "There is no map for an image";
    EXPECT_FLOAT_EQ(camera.clipFar, 10.001f);
}

TEST_F(Camera, IsSampledOnlyWhenItMovesAndMayBlur) {
    settings().set(Prop::MB_SEGMENTS_TRANSFORM, 2);
    settings().set(Prop::MB_FRAME_OFFSET, 1.f);
    settings().set(Prop::SHUTTER_SPEED, 30.f);
    settings().set(Prop::MB_USE_CAMERA, true);
    EXPECT_FALSE(parseThrough("Freecamera()").camera.transform.isAnimated());

    script("animate on at time 1 cam.pos = [10,0,0]");
    const CameraData camera = parseThrough(&node(u"Cam")).camera;
    EXPECT_EQ(camera.transform.getSegmentCount(), 2);
    EXPECT_EQ(camera.getPosition(0.f).x, 0.f);
    EXPECT_FLOAT_EQ(camera.getPosition(0.5f).x, 5.f);

    settings().set(Prop::MB_USE_CAMERA, false);
    EXPECT_FALSE(parseThrough(&node(u"Cam")).camera.transform.isAnimated());
}

TEST_F(Camera, AMultiPassEffectIsReported) {
    parseThrough("Freecamera mpassEnabled:true");
    EXPECT_THAT(reports(), ElementsAre(isError(26, "Multi-Pass Effect")));
}

TEST_F(Camera, AStereoRigGivesSeparationAndConvergence) {
    ip->CreateObjectNode(new MadeObject([](Mesh&, TimeValue) {}, {0x00828908, 0}), u"Rig");
    // The eyes are turned in by 45 degrees.
    script(R"(rig = getNodeByName "Rig"
              Freecamera parent:rig pos:[-3,0,0] rotation:(eulerAngles 0 -45 0)
              Freecamera parent:rig pos:[3,0,0] rotation:(eulerAngles 0 45 0))");
    const CameraData camera = parseThrough("Freecamera parent:rig").camera;
    EXPECT_TRUE(camera.vrEnabled);
    EXPECT_FLOAT_EQ(camera.eyeSeparation, 6.f);
    EXPECT_NEAR(camera.convergenceDistance, 3.f, 1e-4f);
}

TEST_F(Camera, ABakeKeepsFacesOutwardInAMirrorAndReportsAnUnmappedNode) {
    script(R"(Box name:"Baked" scale:[-2,1,1])");
    params.bakeNode = &node(u"Baked");
    params.renderType = RENDTYPE_BAKE_SEL;
    auto& bake = *static_cast<INodeBakeProperties*>(params.bakeNode->GetInterface(NODE_BAKE_PROPERTIES_INTERFACE));
    bake.SetNDilations(5);

    const CameraData camera = parseThrough(nullptr).camera;
    EXPECT_EQ(camera.projectionType, ProjectionType::TEXTURE_BAKE);
    EXPECT_EQ(camera.bakeDilations, 5);
    ASSERT_EQ(camera.bakeTriangles.size(), 12);
    for (const BakeTriangle& triangle : camera.bakeTriangles) {
        EXPECT_NEAR(dot(normalize(cross(triangle.edges[0], triangle.edges[1])), triangle.normals[0]), 1.f, 1e-5f);
        EXPECT_GT(dot(triangle.vertex - Pos(0.f, 0.f, 1.f), triangle.normals[0]), 0.f);
    }

    bake.SetBakeMapChannel(7);
    parseThrough(nullptr);
    EXPECT_THAT(reports(), ElementsAre(isError(45, "The baked object Baked has no valid triangles.")));
}

class ExposureControl final : public IPhysicalCameraToneOperator {
public:
    Class_ID ClassID() override { return {0x7e57, 3}; }
    float GetPhysicalUnit(TimeValue) override { return 1500.f; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
};

TEST_F(Camera, APhysicalOneImposesItsLensAndShutter) {
    script(R"(
        cam = Physical name:"Cam" film_width_mm:40 focal_length_mm:20 f_number:4 targetDistance:300 use_dof:true
        cam.shutter_length_frames = 0.5; cam.vignetting_amount = 20
        cam.bokeh_shape = 1; cam.bokeh_blades_number = 5; cam.bokeh_blades_rotation_degrees = 90
        cam.bokeh_center_bias = -1; cam.distortion_type = 1; cam.distortion_cubic_amount = 0.25)");
    const CameraData camera = parseThrough(&node(u"Cam")).camera;
    EXPECT_FLOAT_EQ(camera.fieldOfView.value, PI / 2.f);
    EXPECT_FLOAT_EQ(camera.focalLength->value, 2.f);
    EXPECT_FLOAT_EQ(camera.filmWidth, 4.f);
    EXPECT_EQ(camera.focusDistance.value, 300.f);
    EXPECT_EQ(camera.fNumber, 4.f);
    EXPECT_TRUE(camera.dofEnabled);
    EXPECT_EQ(camera.bladeCount, 5);
    EXPECT_FLOAT_EQ(camera.bladeRotation, PI / 2.f);
    EXPECT_FLOAT_EQ(camera.centerBias, std::log(0.5f));
    EXPECT_EQ(camera.distortionStrength, 0.25f);
    EXPECT_EQ(settings().getFloat(Prop::SHUTTER_SPEED), 60.f);
    EXPECT_NEAR(settings().getFloat(Prop::VIGNETTE_FALLOFF), 0.562f, 1e-3f);
    EXPECT_FALSE(settings().isOverridden(Prop::EXPOSURE_EV));

    ExposureControl control;
    params.exposureControl = &control;
    script("cam.exposure_value = 3; cam.white_point = color 255 51 0");
    parseThrough(&node(u"Cam"));
    EXPECT_EQ(settings().getFloat(Prop::EXPOSURE_EV), -3.f);
    const float gamma = settings().getFloat(Prop::LEGACY_GAMMA);
    EXPECT_TRUE(isNear(settings().getRgb(Prop::COLOR_TINT),
                       Rgb(1.f, gamma > 0.f ? std::pow(5.f, 1.f / gamma) : 5.f, 0.f), 1e-4f));
}

TEST_F(Camera, ALensShiftMovesThePictureWithoutScalingIt) {
    const Picture picture = render(R"(
        Plane length:8 width:8 pos:[50,25,0]; r.main_passLimit = 32
        viewport.setCamera (Physical pos:[0,0,100] film_width_mm:40 focal_length_mm:20 horizontal_shift:50))");
    EXPECT_NEAR(centreOfCoverage(picture).x, 8.f, 0.15f);
    EXPECT_NEAR(centreOfCoverage(picture).y, 20.f, 0.15f);
}

} // namespace
} // namespace Testing
