// What a render through the camera shows.

#include "tests/support/common/folders.h"
#include "tests/support/common/shell.h"
#include "tests/tamrixmaxutils/camera/cameratest.h"

#include <host/animation.h>

using namespace Tamrix;
using testing::Contains;
using testing::IsEmpty;

namespace Testing {
namespace {

class CameraPictures : public CameraTest {
protected:
    void setSize(const int width, const int height) {
        request.width = width;
        request.height = height;
    }

    /// The pixel of a uniform sky of radiance 0.2.
    float skyAfter(const std::string& change) { return shoot("r.bg_color = color 51 51 51; " + change).center().g; }
};

/// The standard deviations of the light about its centroid, in pixels.
Vector2 spreadOf(const Picture& picture) {
    const Vector2 centre = picture.centroid();
    Vector2 sum = Vector2::ZERO;
    float total = 0.f;
    for (int y = 0; y < picture.pixels.height(); ++y) {
        for (int x = 0; x < picture.pixels.width(); ++x) {
            const Vector2 offset = Vector2(float(x), float(y)) + Vector2(0.5f) - centre;
            sum += offset * offset * picture.at(x, y).g;
            total += picture.at(x, y).g;
        }
    }
    return {std::sqrt(sum.x / total), std::sqrt(sum.y / total)};
}

TEST_F(CameraPictures, APointLandsWhereTheProjectionAndTheLensPredict) {
    const struct {
        const char* setup;
        const char* point;
        Vector2 pixel;
    } cases[] = {
        {"", "[-50,10,-100]", {24.f, 28.8f}},
        {"c.zoomFactor = 1.5", "[28.87,0,-100]", {72.f, 24.f}},
        {"c.fovSource = 1; c.focalLength = 36", "[25,0,-100]", {72.f, 24.f}},
        {"c.projection = 0; c.orthoViewSize = 192", "[40,-20,-100]", {68.f, 14.f}},
        {"c.projection = 2", "[70,70,0]", {72.f, 36.f}},
        {"c.projection = 3; c.cylindricalFov = 53.13", "[-100,-25,0]", {24.f, 12.f}},
        {"c.projection = 4", "[50,50,-100]", {76.f, 36.f}},
    };
    setSize(96, 48);
    script("dot = Sphere radius:4 material:glow");
    for (const auto& [setup, point, pixel] : cases) {
        const Vector2 found =
            shoot(std::string("c.zoomFactor = 1; c.fov = 90; ") + setup + "\ndot.pos = " + point).centroid();
        EXPECT_LT(length(found - pixel), 0.4f) << setup << " gives " << found.x << ", " << found.y;
    }
}

TEST_F(CameraPictures, AutomaticTiltMakesVerticalsParallel) {
    setSize(64, 64);
    script("c.rotation = eulerAngles 115 0 0; dot = Sphere radius:3 material:glow");
    const auto lean = [this] {
        return shoot("dot.pos = [50,100,0]").centroid().x - shoot("dot.pos = [50,100,90]").centroid().x;
    };
    EXPECT_GT(lean(), 4.f);
    script("c.autoVerticalTilt = true");
    EXPECT_NEAR(lean(), 0.f, 0.25f);
    addModifier();
    EXPECT_NEAR(lean(), 0.f, 0.25f) << "under a modifier";
}

TEST_F(CameraPictures, AShiftMovesThePictureByThatShareOfItsWidth) {
    setSize(64, 64);
    const Vector2 found = shoot("Sphere radius:3 pos:[0,0,-100] material:glow; c.verticalShift = 0.1").centroid();
    EXPECT_NEAR(found.x, 32.f, 0.2f);
    EXPECT_NEAR(found.y, 32.f + 6.4f, 0.3f);
}

TEST_F(CameraPictures, ClippingAndTheVisibilityListHideObjects) {
    script("ball = Sphere radius:20 pos:[0,0,-100] material:glow");
    const std::pair<const char*, float> steps[] = {
        {"c.clippingNear = 130", 1.f},        {"c.enableClipping = true", 0.f},
        {"c.clippingFar = 70", 0.f},          {"c.clippingFar = 90; c.excludeList = #(ball)", 1.f},
        {"c.overrideVisibility = true", 0.f}, {"c.excludeListIncludeMod = true", 1.f},
    };
    for (const auto& [change, alpha] : steps) {
        EXPECT_NEAR(shoot(change).center().a, alpha, 0.01f) << change;
    }
}

TEST_F(CameraPictures, DepthOfFieldBlursWhatIsOutOfFocus) {
    // The lens of 18 mm at f/0.03 is 60 cm wide. At twice the focus distance a point becomes a disk of radius 30 cm,
    // which is 9.6 pixels and has a deviation of half that.
    setSize(64, 64);
    script("r.main_passLimit = 16; dot = Sphere radius:3 pos:[0,0,-100] material:glow");
    const float sharp = spreadOf(shoot("c.fStop = 0.03; c.targetDistance = 50")).x;
    const float blurred = std::hypot(sharp, 4.8f);
    const std::pair<const char*, float> steps[] = {
        {"c.enableDof = true", blurred},
        {"c.overrideFocusDistance = true; c.dofOverrideFocusDistance = 100", sharp},
        {"c.dofOverrideSource = 1", blurred},
        {"c.dofOverrideFocusNode = dot", sharp},
        {"m = TamrixCameraMod fStop:0.03 useOverrideFocus:true overrideFocusDistance:50; addModifier c m", blurred},
        {"m.overrideDofOff = true", sharp},
    };
    for (const auto& [change, spread] : steps) {
        EXPECT_NEAR(spreadOf(shoot(change)).x, spread, 0.3f) << change;
    }
}

TEST_F(CameraPictures, TheApertureGivesTheBokehItsShape) {
    // As above: a round aperture shows as a disk of radius 9.6 pixels about (32, 32).
    setSize(64, 64);
    script(R"(r.main_passLimit = 48; Sphere radius:4 pos:[0,0,-100] material:glow
              c.fStop = 0.03; c.targetDistance = 50; c.enableDof = true)");
    const auto around = [](const Picture& p, const int x, const int y) {
        return p.at(x - 1, y - 1).g + p.at(x, y - 1).g + p.at(x - 1, y).g + p.at(x, y).g;
    };

    const Picture triangle = shoot("c.overrideBokeh = true; c.bokehType = 1; c.bokehBladeCount = 3; "
                                   "c.bokehRotation = 90");
    EXPECT_GT(around(triangle, 32, 38), 0.f);
    EXPECT_EQ(around(triangle, 32, 23), 0.f) << "the side opposite the corner";

    const Picture checker = shoot("c.bokehType = 2; c.bokehMap = Checker()");
    const auto [dark, bright] = std::minmax({around(checker, 37, 37), around(checker, 27, 37)});
    EXPECT_EQ(dark, 0.f);
    EXPECT_GT(bright, 0.f);

    const Vector2 stretched = spreadOf(shoot("c.bokehType = 0; c.bokehAnisotropy = 0.5"));
    EXPECT_GT(stretched.x, 2.f * stretched.y);
    // A thin ring has the deviation of its radius over the root of 2.
    EXPECT_NEAR(spreadOf(shoot("c.bokehAnisotropy = 0; c.bokehCenterBias = 5")).x, 6.6f, 0.5f);
}

TEST_F(CameraPictures, StereoShowsEachEyesViewSideBySide) {
    setSize(96, 48);
    script("Sphere radius:4 pos:[0,0,-100] material:glow; c.enableVr = true; c.vrEyeSeparation = 50");
    // Half the distance between the two images of the ball.
    const std::pair<const char*, float> steps[] = {
        {"", 24.f - 6.f},
        {"c.vrConvergenceDistanceSource = 2", 24.f},
        {"c.vrConvergenceDistanceSource = 1; c.vrConvergenceDistance = 50", 24.f + 6.f},
        {"c.vrConvergenceDistanceSource = 0; c.projection = 2", 24.f - 48.f * std::asin(0.25f) / (2.f * PI)},
        {"c.projection = 3", 0.6f},
    };
    for (const auto& [change, offset] : steps) {
        EXPECT_NEAR(spreadOf(shoot(change)).x, offset, 0.4f) << change;
    }
}

TEST_F(CameraPictures, OneStopDoublesThePixelsAndTheModifierWins) {
    EXPECT_NEAR(skyAfter("c.simpleExposure = 1"), 0.2f, 0.002f);
    EXPECT_NEAR(skyAfter("c.exposureSource = 1"), 0.4f, 0.002f);
    EXPECT_NEAR(skyAfter("c.exposureSource = 0"), 0.2f, 0.002f);

    // By ISO 12232, f/16 and 1/50 s at ISO 100 make 15360 cd/m2 white.
    const float photographic = 0.2f * 683.f / 15360.f;
    EXPECT_NEAR(skyAfter("c.exposureSource = 2") / photographic, 1.f, 0.01f);
    EXPECT_NEAR(skyAfter("c.iso = 200") / photographic, 2.f, 0.02f);
    EXPECT_NEAR(skyAfter("c.shutterSpeed = 25") / photographic, 4.f, 0.04f);
    EXPECT_NEAR(skyAfter("c.fStop = 8") / photographic, 16.f, 0.16f);
    EXPECT_NEAR(skyAfter("c.exposureSource = 0; r.colormap_exposureType = 1") / photographic, 16.f, 0.16f);

    Modifier& modifier = addModifier();
    EXPECT_NEAR(skyAfter("") / photographic, 1.f, 0.01f) << "with every switch off";
    EXPECT_NEAR(skyAfter("c.exposureSource = 1; m.overrideSimpleExposure = true; m.simpleExposure = -1"), 0.1f, 0.002f);
    closeRender();
    modifier.DisableMod();
    EXPECT_NEAR(skyAfter(""), 0.4f, 0.002f);
}

TEST_F(CameraPictures, ToneMappingIsTheCamerasOnlyWhileItOverrides) {
    EXPECT_NEAR(skyAfter("r.camera_colorTint = color 51 51 51; c.colorTint = color 102 102 102"), 0.04f, 0.002f);
    EXPECT_NEAR(skyAfter("c.overrideToneMapping = true"), 0.08f, 0.002f);
    EXPECT_NEAR(skyAfter("c.enableToneMapping = false"), 0.2f, 0.002f);
}

TEST_F(CameraPictures, ALutMapsTheColors) {
    const std::string folder = newScratchFolder();
    // Both cubes move red to green, green to blue and blue to red.
    const std::pair<const char*, const char*> files[] = {
        {"turn.cube", "TITLE \"Turn 1\"\r\n# 1 2 3\r\nLUT_3D_SIZE 2\r\n"
                      "0 0 0\n0 1 0\n0 0 1\n0 1 1\n1 0 0\n1 1 0\n1 0 1\n1 1 1"},
        {"turn.3dl", "0 1023\n0 0 0\n4095 0 0\n0 0 4095\n4095 0 4095\n"
                     "0 4095 0\n4095 4095 0\n0 4095 4095\n4095 4095 4095\n"},
        {"red.cube", "LUT_1D_SIZE 2\n0 0 0\n1 0 0\n"},
        {"cut.cube", "LUT_3D_SIZE 2\n0 0 0\n"},
    };
    for (const auto& [name, text] : files) {
        writeRealFile(folder + "/" + name, text);
    }
    const auto through = [&](const std::string& name) {
        return shoot("c.lutFilename = \"" + folder + "/" + name + "\"").center();
    };
    script("r.bg_color = color 51 102 153; c.overrideLut = true");

    EXPECT_TRUE(isNear(through("turn.cube"), {0.6f, 0.2f, 0.4f}, 0.003f));
    EXPECT_TRUE(isNear(through("turn.3dl"), {0.6f, 0.2f, 0.4f}, 0.003f));
    EXPECT_TRUE(isNear(through("red.cube"), {0.2f, 0.f, 0.f}, 0.003f));
    EXPECT_TRUE(isNear(shoot("c.lutOpacity = 0.5").center(), {0.2f, 0.2f, 0.3f}, 0.003f));
    EXPECT_THAT(reports(), IsEmpty());

    EXPECT_TRUE(isNear(through("cut.cube"), {0.2f, 0.4f, 0.6f}, 0.003f));
    EXPECT_THAT(reports(), Contains(testing::Field(&Report::text, testing::HasSubstr("cut.cube"))));
}

TEST_F(CameraPictures, TheShutterIsTheCamerasUnlessAModifierHasOne) {
    // The ball moves 16 pixels in a frame, and is in the middle at frame 1.
    setSize(64, 64);
    request.time = GetTicksPerFrame();
    script(R"(dot = Sphere radius:4 pos:[-50,0,-100] material:glow
              animate on at time 2 dot.pos = [50,0,-100]
              r.mb_useGeometry = true; c.shutterOffset = 1; c.shutterParam = 2; c.mblurDuration = 1)");
    const std::pair<const char*, float> steps[] = {
        {"", 32.f},
        {"c.enableGeometryMb = true", 40.f},
        {"c.shutterParam = 1; c.shutterAngle = 180; c.shutterOffset = -1", 28.f},
        {"addModifier c (TamrixCameraMod shutterSpeed:120)", 30.f},
    };
    for (const auto& [change, middle] : steps) {
        EXPECT_NEAR(shoot(change).centroid().x, middle, 0.7f) << change;
    }
}

TEST_F(CameraPictures, OverridesReachTheSettingsInTheirUnitsAndLeaveTheRendersOwn) {
    shoot("c.overrideBloomGlare = true; c.glareStreakCount = 5; c.overrideSharpening = true; c.blurringRadius = 2");
    EXPECT_NEAR(settings().getFloat(Prop::GLARE_ROTATION), 15.f, 1e-4f);
    EXPECT_EQ(settings().getInt(Prop::GLARE_STREAK_COUNT), 5);
    EXPECT_EQ(settings().getFloat(Prop::BLURRING_RADIUS), 2.f);

    settings().set(Prop::LOCK_SAMPLING_PATTERN, false);
    addModifier();
    shoot("m.bloomGlareOverride = true; m.bloomGlareRotation = 40; m.useTypeOverride = true; m.typeOverride = 3; "
          "m.cylinderHeight = 5; c.enableVr = true; c.distortionAmount = 0.5");
    EXPECT_EQ(settings().getFloat(Prop::GLARE_ROTATION), 40.f);
    EXPECT_TRUE(settings().isOverridden(Prop::RANDOM_SEED));
    const CameraData& data = engineScene().getCamera();
    EXPECT_EQ(data.projectionType, ProjectionType::CYLINDRICAL);
    EXPECT_EQ(data.cylinderHeight, 5.f);
    EXPECT_FALSE(data.vrEnabled);
    EXPECT_EQ(data.distortionKind, DistortionKind::AMOUNT);
}

} // namespace
} // namespace Testing
