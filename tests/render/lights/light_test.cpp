#include "tamrixmaxshared/contract/light.h"
#include "tests/render/lights/floortest.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/iesfiles.h"

#include <engine/geometry.h>
#include <host/node.h>
#include <host/scenefile.h>
#include <host/viewportdriver.h>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

/// `l` hangs a metre above the floor.
class OwnLight : public FloorTest {
protected:
    OwnLight() { script("l = TamrixLight name:\"Lamp\" intensity:100 segments:64 pos:[0,0,100]"); }

    int countSpheres() const {
        int count = 0;
        for (const IGeometryGroup* group : engineScene().getGeometryGroups()) {
            count += int(group->getSpheres().size());
        }
        return count;
    }
};

TEST_F(OwnLight, EachShapeLightsTheFloorByItsFormFactor) {
    const std::pair<const char*, float> cases[] = {
        {"l.shape = 0", 0.01f},                                 // (r / h)^2
        {"l.shape = 2; l.width = 50", 0.2f},                    // r^2 / (r^2 + h^2)
        {"l.shape = 1; l.width = 200; l.height = 200", 0.554f}, // four times 0.1385, of a unit square from its corner
        // Lying down, and long enough to count as endless: r / h.
        {"l.shape = 3; l.width = 10; l.height = 2000; l.rotation = eulerAngles 90 0 0; l.pos = [0,1000,100]", 0.1f},
    };
    script("r.main_passLimit = 128");
    for (const auto& [change, formFactor] : cases) {
        EXPECT_NEAR(brightness(change) / 100.f, formFactor, 0.04f * formFactor) << change;
    }
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(OwnLight, UnitsMeanWhatPhotometrySays) {
    // A candela gives a lux at a metre, and 683 pi lux make a white floor show 1.
    constexpr float PER_LUX = 1.f / (683.f * PI);
    script("l.intensity = 1000; l.shape = 1; l.height = 5");
    EXPECT_NEAR(brightness("l.intensityUnits = 2") / PER_LUX, 1000.f, 10.f);
    EXPECT_NEAR(brightness("l.intensityUnits = 1") / PER_LUX, 1000.f / PI, 4.f);
    EXPECT_NEAR(brightness("l.height = 10") / PER_LUX, 1000.f / PI, 4.f) << "twice the area, the same lumens";
    EXPECT_NEAR(brightness("l.shape = 0") / PER_LUX, 1000.f / (4.f * PI), 1.f);
    EXPECT_NEAR(brightness("l.intensityUnits = 3") / PER_LUX, 1000.f * 0.01f, 0.2f);
}

TEST_F(OwnLight, ChangingTheUnitsInTheRolloutLeavesThePicture) {
    const float before = brightness("l.shape = 2");
    closeRender();
    const Rollouts ui(node(u"Lamp"));
    for (const MCHAR* units : {u"Lumen (lm)", u"Candela (cd)", u"Lux (lx)", u"Default: W/(sr.m^2)"}) {
        const std::string intensity = script("l.intensity");
        HostStandin::drawViewport(ip->GetActiveViewExp());
        ui.param(LightParam::INTENSITY_UNITS).choose(units);
        EXPECT_NE(script("l.intensity"), intensity);
        EXPECT_NEAR(brightness(), before, 1e-4f * before);
    }
}

TEST_F(OwnLight, TakesItsColourFromTheChosenSource) {
    EXPECT_TRUE(isNear(lightOnFloor("l.color = color 255 102 51"), Rgb(1.f, 0.4f, 0.2f), 0.02f));
    const Rgb warm = lightOnFloor("l.colorMode = 1; l.blackbodyTemp = 3000");
    EXPECT_TRUE(isNear(warm, Rgb(1.f, 0.48f, 0.15f), 0.03f));
    EXPECT_TRUE(isNear(lightOnFloor("l.colorMode = 2"), Rgb(1.f, 0.4f, 0.2f), 0.02f)) << "no map yet";
    EXPECT_EQ(countSpheres(), 1);

    EXPECT_TRUE(isNear(lightOnFloor("l.texmap = TamrixColor color:(color 0 255 0)"), Rgb(0.f, 1.f, 0.f), 0.03f));
    EXPECT_EQ(countSpheres(), 1) << "a solid colour needs no coordinates";

    script("r.main_passLimit = 128; c = color 51 102 204; l.texmap = Checker color1:c color2:c");
    EXPECT_TRUE(isNear(lightOnFloor(), Rgb(0.2f, 0.4f, 0.8f), 0.04f));
    EXPECT_EQ(countSpheres(), 0) << "a map needs the mesh's coordinates";
}

TEST_F(OwnLight, AStretchedSphereIsAMesh) {
    EXPECT_NEAR(brightness("l.scale = [2,2,2]"), 4.f, 0.1f);
    EXPECT_EQ(countSpheres(), 1);
    render("l.scale = [2,1,1]");
    EXPECT_EQ(countSpheres(), 0);
}

TEST_F(OwnLight, KeysOnItsShapeAndSizeShowInTheFrameAndInTheBlur) {
    EXPECT_NEAR(brightness("l.shape = 1; animate on at time 10 l.shape = 2"), 1.f / PI, 0.01f);

    render("l = TamrixLight shape:2 pos:[0,0,50]; animate on at time 1 l.width = 20; r.mb_useGeometry = true");
    const IGeometryGroup& growing = *engineScene().getGeometryGroups().back();
    ASSERT_GT(growing.getSegmentCount(), 0);
    EXPECT_GT(growing.getPrimitiveArea(0, 1.f), growing.getPrimitiveArea(0, 0.f));
}

TEST_F(OwnLight, AnExcludedNodeStaysDark) {
    EXPECT_EQ(brightness("l.excludeList = #(ground)"), 0.f);
    EXPECT_NEAR(brightness("l.excludeIncludeMod = true"), 1.f, 0.02f);
    EXPECT_EQ(brightness("l.excludeList = #(cam)"), 0.f);
}

TEST_F(OwnLight, AFlatOneShinesUpwardsOnlyWhenTwoSided) {
    const float downwards = brightness("l.shape = 2");
    EXPECT_EQ(brightness("l.rotation = eulerAngles 180 0 0"), 0.f);
    EXPECT_NEAR(brightness("l.twosidedEmission = true"), downwards, 0.02f);
}

TEST_F(OwnLight, BlocksOtherLightsUnlessToldNotTo) {
    EXPECT_EQ(brightness("shade = TamrixLight shape:2 width:30 intensity:0 pos:[0,0,50]"), 0.f);
    EXPECT_NEAR(brightness("shade.occludeOtherLights = false"), 1.f, 0.02f);
}

TEST_F(OwnLight, TheCameraSeesAFocusedOneUnfocusedOrNotAtAll) {
    script("l.shape = 2; l.directionality = 0.8; cam.pos = [0,-90,10]; cam.rotation = eulerAngles 135 0 0");
    EXPECT_NEAR(render().center().g, 100.f, 0.5f);
    EXPECT_LT(render("l.nondirectionalFake = false").center().g, 0.01f);
    EXPECT_EQ(render("l.directionality = 0; l.visibleDirectly = false").center().g, 0.f);
}

TEST_F(OwnLight, WithoutASurfaceItIsLeftOutAndOnlyZeroScaleIsReported) {
    for (const char* change : {"l.on = false", "l.on = true; l.width = 0", "l.width = 9; l.shape = 1; l.height = 0"}) {
        EXPECT_EQ(brightness(change), 0.f) << change;
        EXPECT_EQ(engineScene().getGeometryGroups().size(), 1) << change;
    }
    EXPECT_THAT(reports(), IsEmpty());
    EXPECT_EQ(brightness("l.height = 9; l.scale = [1,0,1]"), 0.f);
    EXPECT_THAT(reports(), ElementsAre(isWarning(17, "Offending scene node: Lamp")));
}

TEST_F(OwnLight, AProfileShapesItAndTurnsWithIt) {
    EXPECT_NEAR(brightness("l.iesFile = \"" + writeIesFile(SPOT_IES) + "\""), 5.f, 0.1f);
    EXPECT_NEAR(brightness("l.rotation = eulerAngles 22.5 0 0; l.scale = [2,2,2]; l.width = 5"), 2.5f, 0.1f);
    EXPECT_EQ(brightness("l.rotation = eulerAngles 60 0 0"), 0.f);
    EXPECT_NEAR(brightness("l.iesOn = false"), 1.f, 0.02f);
}

TEST_F(OwnLight, WithAProfileThatCannotBeReadItShinesEvenlyAndTheRenderSaysWhy) {
    const std::string damaged = writeIesFile(SPOT_IES.substr(0, 40));
    const std::string gone = newScratchFolder() + "/gone.ies";
    const std::pair<std::string, testing::Matcher<Report>> cases[] = {
        {damaged, isError(72, damaged + "' cannot be read, so the light shines without it.\nError in IES file: "
                                        "Invalid luminaire dimensions declaration\n"
                                        "Offending scene node: Lamp")},
        {gone, isError(37, "gone.ies")},
    };
    for (const auto& [file, report] : cases) {
        EXPECT_NEAR(brightness("l.iesFile = \"" + file + "\""), 1.f, 0.02f) << file;
        EXPECT_THAT(reports(), ElementsAre(report)) << file;
    }
}

TEST_F(OwnLight, LooksTheSameAfterSavingAndLoading) {
    const Picture before = render("l.shape = 2; l.targeted = true; l.iesFile = \"" + writeIesFile(SPOT_IES) + "\"");
    closeRender();
    const MSTR file = scratchPath(u"scene.max");
    HostStandin::saveScene(file.data());
    HostStandin::loadScene(file.data());
    EXPECT_GT(before.mean().g, 2.f);
    EXPECT_TRUE(render() == before);
}

} // namespace
} // namespace Testing
