#include "tests/render/lights/floortest.h"

#include <host/light.h>
#include <host/node.h>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

/// An omni a metre above the floor. Half-way up, the edge of a sheet that covers all of x < 0.
class HostLight : public FloorTest {
protected:
    HostLight() {
        script(R"(
            omni = Omnilight name:"Omni" pos:[0,0,100]
            sheet = Plane length:400 width:400 pos:[-200,0,50] material:(TamrixMtl levelDiffuse:0))");
    }

    float brightnessAt(const int x) { return brightness("cam.pos = [" + std::to_string(x) + ",0,5]"); }
};

TEST_F(HostLight, LightsByItsColourAndTheCosineUnlessItIsOffOrExcludes) {
    EXPECT_TRUE(isNear(lightOnFloor("omni.color = color 255 102 51; omni.multiplier = 2"), Rgb(2.f, 0.8f, 0.4f), 0.02f));
    EXPECT_NEAR(brightnessAt(-100), 0.8f * std::sqrt(0.5f), 0.01f);
    EXPECT_EQ(brightness("omni.affectDiffuse = false"), 0.f);
    EXPECT_EQ(brightness("omni.affectDiffuse = true; omni.enabled = false"), 0.f);

    script("omni.enabled = true");
    ExclList list;
    list.AddNode(&node(u"Ground"));
    static_cast<GenLight*>(node(u"Omni").GetObjectRef())->SetExclusionList(list);
    EXPECT_EQ(brightness(), 0.f);
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(HostLight, OurShadowTypeCastsHardThenSoftShadows) {
    script("s = TamrixShadows(); omni.castShadows = true; omni.shadowGenerator = s");
    EXPECT_EQ(brightnessAt(-5), 0.f);
    EXPECT_NEAR(brightnessAt(5), 1.f, 0.01f);

    // The share of a disk that lies beyond a chord at half its radius is 0.1955.
    script("s.areaShadows = true");
    EXPECT_EQ(brightnessAt(-11), 0.f);
    EXPECT_NEAR(brightnessAt(-5), 0.1955f, 0.02f);
    EXPECT_NEAR(brightnessAt(0), 0.5f, 0.02f);
    EXPECT_NEAR(brightnessAt(11), 1.f, 0.01f);

    EXPECT_NEAR(brightness("cam.pos = [-11,0,5]; sheet.material.levelOpacity = 0.25"), 0.75f, 0.02f);
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(HostLight, WithAnotherShadowTypeItIsReportedAndDark) {
    EXPECT_EQ(brightness("cam.pos = [20,0,5]; omni.castShadows = true"), 0.f);
    EXPECT_THAT(reports(), ElementsAre(isError(11, "Offending light: Omni")));
}

} // namespace
} // namespace Testing
