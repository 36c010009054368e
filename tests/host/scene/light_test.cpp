#include "tests/support/host/scenetest.h"

#include <host/light.h>
#include <host/render.h>
#include <host/scenefile.h>
#include <host/shadecontext.h>
#include <host/shadow.h>

namespace Testing {
namespace {

/// The origin of camera space.
class OriginContext final : public ShadeContext {
public:
    BOOL InMtlEditor() override { return FALSE; }
    int ProjType() override { return PROJ_PERSPECTIVE; }
    LightDesc* Light(int) override { return nullptr; }
    TimeValue CurTime() override { return 0; }
    int FaceNumber() override { return 0; }
    Point3 Normal() override { return {0, 0, 1}; }
    Point3 GNormal() override { return Normal(); }
    Point3 V() override { return -Normal(); }
    void SetView(Point3) override {}
    Point3 ReflectVector() override { return Normal(); }
    Point3 RefractVector(float) override { return V(); }
    Point3 CamPos() override { return {}; }
    Point3 P() override { return {}; }
    Point3 DP() override { return {}; }
    Point3 PObj() override { return {}; }
    Point3 DPObj() override { return {}; }
    Box3 ObjectBox() override { return {}; }
    Point3 PObjRelBox() override { return {}; }
    Point3 DPObjRelBox() override { return {}; }
    void ScreenUV(Point2&, Point2&) override {}
    IPoint2 ScreenCoord() override { return {}; }
    Point3 UVW(int) override { return {}; }
    Point3 DUVW(int) override { return {}; }
    void DPdUVW(Point3[3], int) override {}
    void GetBGColor(Color&, Color&, BOOL) override {}
    Point3 PointTo(const Point3& point, RefFrame) override { return point; }
    Point3 PointFrom(const Point3& point, RefFrame) override { return point; }
    Point3 VectorTo(const Point3& vector, RefFrame) override { return vector; }
    Point3 VectorFrom(const Point3& vector, RefFrame) override { return vector; }
};

class WhiteLevel final : public RendContext {
public:
    Color GlobalLightLevel() const override { return {1, 1, 1}; }
};

/// Lets a quarter of the light through.
class Gauze final : public ShadowType {
public:
    class Generator final : public ShadowGenerator {
        int Update(TimeValue, const RendContext&, RenderGlobalContext*, Matrix3&, float, float, float) override {
            return 1;
        }
        float Sample(ShadeContext&, Point3&, Color&) override { return 0.25f; }
    };

    ShadowGenerator* CreateShadowGenerator(LightObject*, ObjLightDesc*, ULONG) override { return new Generator; }
};

class Omni : public HostTest {
protected:
    /// What a white matt surface at the origin of camera space reflects.
    Point3 reflected(const Matrix3& worldToCamera = {}) {
        const std::unique_ptr<ObjLightDesc> desc(light->CreateLightDesc(nullptr, node, FALSE));
        EXPECT_TRUE(desc->Update(0, WhiteLevel(), nullptr, TRUE, TRUE));
        desc->UpdateViewDepParams(worldToCamera);
        OriginContext sc;
        Point3 normal = sc.Normal();
        Color color;
        Point3 direction;
        float cosine = 0.f;
        float diffuse = 0.f;
        return desc->Illuminate(sc, normal, color, direction, cosine, diffuse) ? color * diffuse : Color();
    }

    INode* node = createNode(u"Omnilight", {0, 60, 80});
    GenLight* light = dynamic_cast<GenLight*>(node->GetObjectRef());
};

TEST_F(Omni, LightsByCosineDecayAndShadow) {
    light->SetRGBColor(0, {1, 0.5f, 0});
    light->SetIntensity(0, 10);
    EXPECT_THAT(reflected(), isNear(Point3(8, 4, 0)));
    EXPECT_THAT(reflected(TransMatrix({0, -60, 0})), isNear(Point3(10, 5, 0)));
    EXPECT_THAT(reflected(TransMatrix({0, 0, -81})), isNear(Point3())) << "from behind";

    light->SetDecayType(DECAY_INVSQ);
    light->SetDecayRadius(0, 50);
    EXPECT_THAT(reflected(), isNear(Point3(2, 1, 0)));

    light->SetShadowGenerator(new Gauze);
    EXPECT_THAT(reflected(), isNear(Point3(2, 1, 0)));
    light->SetShadow(TRUE);
    EXPECT_THAT(reflected(), isNear(Point3(0.5f, 0.25f, 0)));
    light->SetUseGlobal(TRUE);
    EXPECT_EQ(light->GetShadowGenerator()->ClassID(), STD_SHADOW_MAP_CLASS_ID);

    light->SetUseLight(FALSE);
    EXPECT_THAT(reflected(), isNear(Point3()));
}

TEST_F(Omni, APhotometricLightShinesThroughItsFilterAndFallsOffWithTheSquareOfMetres) {
    node = createNode(u"Free_Light", {0, 60, 80});
    light = dynamic_cast<GenLight*>(node->GetObjectRef());
    auto* const photometric = dynamic_cast<LightscapeLight*>(light);
    ASSERT_TRUE(photometric);
    EXPECT_TRUE(light->IsSubClassOf(LIGHTSCAPE_LIGHT_CLASS));
    light->SetIntensity(0, 10);
    photometric->SetRGBFilter(0, {1, 0.5f, 0});
    // One metre away, at a cosine of 0.8.
    EXPECT_THAT(reflected(), isNear(Point3(8, 4, 0)));
    EXPECT_THAT(reflected(TransMatrix({0, 60, 80})), isNear(Point3(2, 1, 0))) << "two metres";
    EXPECT_THAT(light->GetRGBColor(0), isNear(Point3(1, 1, 1))) << "the colour itself stays";
}

TEST_F(Omni, ItsExclusionListIsSavedWithoutDeletedNodes) {
    ExclList list;
    INode* doomed = createNode(u"Sphere");
    list.AddNode(doomed);
    list.AddNode(doomed);
    list.AddNode(createNode(u"Box"));
    list.SetFlag(NT_INCLUDE);
    light->SetExclusionList(list);
    ip->DeleteNode(doomed);
    EXPECT_EQ(light->GetExclusionList().Count(), 2);
    EXPECT_EQ(light->GetExclusionList()[0], nullptr);

    const MSTR path = scratchPath(u"light.max");
    HostStandin::saveScene(path);
    HostStandin::loadScene(path);
    auto& loaded = dynamic_cast<GenLight&>(*ip->GetINodeByName(u"Omni001")->GetObjectRef());
    EXPECT_TRUE(loaded.Include());
    EXPECT_EQ(loaded.GetExclusionList().FindNode(ip->GetINodeByName(u"Box001")), 0);
}

} // namespace
} // namespace Testing
