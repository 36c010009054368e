#include "tamrixmaxshared/contract/normaltex.h"
#include "tests/support/engine/shapes.h"
#include "tests/support/host/standinmap.h"
#include "tests/tamrixmax/maps/maptest.h"

#include <host/curvecontrol.h>

using namespace Tamrix;
using testing::ElementsAre;

namespace Testing {
namespace {

using Substitution = MapTest;

TEST_F(Substitution, FalloffDarkensTheRimOfABall) {
    const Picture picture = render(R"(
        r.bg_color = color 255 255 255
        rim = Falloff color1:(color 255 255 255) color2:(color 0 0 0)
        Sphere radius:80 segs:64 material:(Standardmaterial diffuseMap:rim)
        viewport.setCamera (Freecamera pos:[0,0,1000] fov:10))");
    // Under a white sky the ball shows its albedo, which is the cosine to the view.
    const float offCentre = 12.5f / 16.f * std::tan(DegToRad(5.f)) * 1000.f / 80.f;
    EXPECT_NEAR(picture.center().g, 1.f, 0.03f);
    EXPECT_NEAR(picture.at(28, 16).g, std::sqrt(1.f - sqr(offCentre)), 0.06f);
    EXPECT_THAT(reports(), testing::IsEmpty());
}

TEST_F(Substitution, FalloffRatioFollowsItsTypeAndDirection) {
    script("lamp = Dummy pos:[3,10,4]");
    point.position = {3.f, 4.f, -4.f};
    point.ray = {{3.f, 4.f, 11.f}, {0.f, 0.f, -1.f}};
    point.objectToWorld = AffineTm::rotation(Dir::UNIT_Y, PI / 2.f);
    point.camera.transform = lookAt({0.f, -10.f, -6.f}, {0.f, 0.f, -6.f}, Dir::UNIT_Z);
    const std::pair<const char*, float> cases[] = {
        {"type:0", 0.f},
        {"type:0 direction:7", 0.5f},
        {"type:0 direction:4", 1.f},
        {"type:1 direction:3 node:lamp", 0.2f},
        {"type:2 ior:1.5", 0.02367f},
        {"type:2 ior:3 mtlIOROverride:false", 0.02367f},
        {"type:4 nearDistance:10 farDistance:20", 0.5f},
        {"type:4 nearDistance:16 farDistance:20", 1.f},
        {"type:4 nearDistance:0 farDistance:10", 0.f},
        {"type:4 nearDistance:0 farDistance:10 extrapolateOn:true", -0.5f},
        {"type:4 nearDistance:5 farDistance:5 extrapolateOn:true", 10000.f},
        {"type:4 direction:1", 0.97f},
        {"type:4 direction:2", 0.98f},
        {"type:4 direction:3 node:lamp", 0.9f},
        {"type:4 direction:4", 0.96f},
        {"type:4 direction:8", 0.96f},
    };
    for (const auto& [settings, ratio] : cases) {
        EXPECT_NEAR(colorOf(scripted(std::string("Falloff ") + settings)).g, ratio, 1e-4f) << settings;
    }
    EXPECT_THAT(reports(), testing::IsEmpty());

    EXPECT_EQ(colorOf(scripted("Falloff type:3")).g, 0.f);
    EXPECT_THAT(reports(), ElementsAre(isError(31, "'Shadow / Light'")));
}

TEST_F(Substitution, FalloffGoesThroughItsCurveItsMapAmountsAndItsOutput) {
    Texmap* falloff = scripted("Falloff type:0 direction:7 map2:(Mix()) map2Amount:25");
    const CurvePoint points[] = {{{0.f, 0.f}}, {{0.5f, 0.8f}}, {{1.f, 1.f}}};
    dynamic_cast<ICurveCtl&>(*falloff->GetReference(6)).GetControlCurve(0)->SetPoints(points);
    script("environmentMap.output.rgb_level = 2");
    EXPECT_NEAR(colorOf(falloff).g, 0.75f * 0.8f * 2.f, 1e-5f);
}

TEST_F(Substitution, ReachesBelowAFalloffOnceForEachMapButNotBelowAParticleAge) {
    script("inner = Falloff type:2 ior:1.5");
    const MaxMap nested(params, nullptr, scripted("Falloff map1:inner map2:inner"));
    float alpha = 0.f;
    EXPECT_NEAR(nested.evalColor(point, nullptr, alpha).g, 0.02367f, 1e-4f);
    EXPECT_EQ(nested.getTexmap()->GetSubTexmap(0), nested.getTexmap()->GetSubTexmap(1));

    // The host's own Falloff has the physical reflectance.
    EXPECT_NEAR(colorOf(scripted("Particle_Age map1:inner")).g, 0.04f, 1e-4f);
}

TEST_F(Substitution, ParticleAgeFindsTheParticleInTheInstance) {
    Texmap* map = scripted("Particle_Age color1:(color 255 0 0) color2:(color 0 255 0) color3:(color 0 0 255)");
    EXPECT_TRUE(isNear(colorOf(map), {1.f, 0.f, 0.f}, 1e-6f)) << "without an instance";

    MaxInstanceData instance = instanceOf(createNode(u"Box"));
    point.instance = &instance;
    EXPECT_TRUE(isNear(colorOf(map), {0.f, 0.f, 1.f}, 1e-6f)) << "no particle";
    instance.particle = {0, 50, 100};
    EXPECT_TRUE(isNear(colorOf(map), {0.f, 1.f, 0.f}, 1e-6f));

    using Particles = Stack<MaxInstanceData::ParticleFlowData>;
    instance.triangleParticles = makeShared<Particles>(Particles{{0, 10, 100}, {1, 75, 100}});
    point.primitive = 1;
    EXPECT_TRUE(isNear(colorOf(map), {0.f, 0.5f, 0.5f}, 1e-6f));
}

TEST_F(Substitution, NormalBumpBecomesOurNormalMapWithItsSettings) {
    using Param = NormalTexParam;
    if (!ClassDirectory::GetInstance().FindClass(TEXMAP_CLASS_ID, NORMAL_TEX_CLASS_ID)) {
        static const StandinMapClass<Param> normalMap(
            NORMAL_TEX_CLASS_ID, u"TamrixNormal",
            {texmapParam(Param::NORMAL_MAP, u"normalMap"), texmapParam(Param::ADDITIONAL_BUMP, u"additionalBump"),
             floatParam(Param::MULTIPLIER, u"multiplier"), boolParam(Param::FLIP_GREEN, u"flipGreen")},
            {Param::NORMAL_MAP, Param::ADDITIONAL_BUMP});
    }
    const MaxMap map(
        params, nullptr,
        scripted("Normal_Bump mult_spin:0.5 flipgreen:true normal_map:(Mix()) map1on:false bump_map:(Noise())"));
    Texmap& normals = *map.getTexmap();
    ASSERT_EQ(normals.ClassID(), NORMAL_TEX_CLASS_ID);
    EXPECT_EQ(normals.GetParamBlock(0)->GetFloat(Param::MULTIPLIER), 0.5f);
    EXPECT_TRUE(normals.GetParamBlock(0)->GetInt(Param::FLIP_GREEN));
    EXPECT_EQ(normals.GetSubTexmap(0), nullptr);
    EXPECT_EQ(normals.GetSubTexmap(1)->ClassName(), u"Noise");
}

} // namespace
} // namespace Testing
