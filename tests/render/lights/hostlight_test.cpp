#include "tamrixmaxshared/contract/shadows.h"
#include "tests/render/lights/floortest.h"

#include <host/light.h>
#include <host/node.h>
#include <host/shadow.h>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

/// A photometric light, of which the host has none built in: parallel rays of strength 33, with the global shadows.
class PhotometricBeam final : public GenLight {
public:
    Class_ID ClassID() override { return {1, 2}; }
    BOOL IsSubClassOf(const Class_ID id) override { return id == Class_ID(0x30331006, 0x02454bd3); }
    GenLight* NewLight(int) override { return new PhotometricBeam; }
    int Type() override { return DIR_LIGHT; }
    void SetUseLight(int) override {}
    BOOL GetUseLight() override { return TRUE; }
    void SetRGBColor(TimeValue, const Point3&) override {}
    Point3 GetRGBColor(TimeValue, Interval&) override { return {1.f, 1.f, 1.f}; }
    void SetIntensity(TimeValue, float) override {}
    float GetIntensity(TimeValue, Interval&) override { return STRENGTH; }
    BOOL GetAffectDiffuse() override { return TRUE; }
    ExclList& GetExclusionList() override { return exclusions; }
    RefResult EvalLightState(TimeValue, Interval&, LightState* const state) override {
        state->type = DIRECT_LGT;
        return REF_SUCCEED;
    }
    using GenLight::CreateLightDesc;
    ObjLightDesc* CreateLightDesc(INode* const node, BOOL) override { return new Desc(node); }

private:
    static constexpr float STRENGTH = 33.f;

    struct Desc final : ObjLightDesc {
        using ObjLightDesc::ObjLightDesc;

        int Update(const TimeValue t, const RendContext& context, RenderGlobalContext* global, BOOL, BOOL) override {
            shadows.reset(GetCOREInterface()->GetGlobalShadowGenerator()->CreateShadowGenerator(nullptr, this, 0));
            return ObjLightDesc::Update(t, context, global, TRUE, TRUE) &&
                   shadows->Update(t, context, global, lightToWorld, 1.f, 0.f, 0.f);
        }
        BOOL Illuminate(ShadeContext& context, Point3& normal, Color& color, Point3& dir, float&, float&) override {
            dir = lightToWorld.GetRow(2);
            color = Color(1.f, 1.f, 1.f) * STRENGTH * shadows->Sample(context, normal, color);
            return TRUE;
        }

        std::unique_ptr<ShadowGenerator> shadows;
    };

    ExclList exclusions;
};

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
    EXPECT_TRUE(
        isNear(lightOnFloor("omni.color = color 255 102 51; omni.multiplier = 2"), Rgb(2.f, 0.8f, 0.4f), 0.02f));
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

TEST_F(HostLight, ADirectionalOneCastsItsShadowsAlongItsAxisWhereverItStands) {
    script("delete omni");
    ip->SetGlobalShadowGenerator(static_cast<ShadowType*>(ip->CreateInstance(SHADOW_TYPE_CLASS_ID, SHADOWS_CLASS_ID)));
    ip->CreateObjectNode(new PhotometricBeam)->SetNodeTM(0, TransMatrix({500.f, 0.f, 20.f}));
    EXPECT_EQ(brightnessAt(-5), 0.f);
    EXPECT_NEAR(brightnessAt(5), 1.f, 0.01f);
}

TEST_F(HostLight, WithAnotherShadowTypeItIsReportedAndDark) {
    EXPECT_EQ(brightness("cam.pos = [20,0,5]; omni.castShadows = true"), 0.f);
    EXPECT_THAT(reports(), ElementsAre(isError(11, "Offending light: Omni")));
}

} // namespace
} // namespace Testing
