#include "tests/tamrixmax/parser/parsertest.h"

#include <engine/camera.h>
#include <engine/framebuffer.h>
#include <engine/rayswitchermap.h>
#include <host/atmosphere.h>
#include <host/shadecontext.h>
#include <host/stdmaterials.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// Halves what lies behind it, and adds red in front of the background and blue in front of surfaces.
class Haze final : public Atmospheric {
public:
    Class_ID ClassID() override { return {0x7e57, 2}; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }

    void Shade(ShadeContext&, const Point3& p0, const Point3& p1, Color& color, Color& transparency,
               const BOOL isBG) override {
        const bool reachesFar = Length(p1 - p0) > 1e4f;
        color = isBG ? Color(reachesFar ? 0.25f : NAN, -1.f, 0.f) : Color(0.f, 0.f, 0.25f);
        transparency = Color(0.5f, 0.5f, 0.5f);
    }
};

class Globals : public ParserTest {
protected:
    void overrideBackground(const PropertyId enabled, const PropertyId color, const Rgb& value) {
        settings().set(enabled, true);
        settings().set(color, value);
    }
};

TEST_F(Globals, DirectAndReflectedBackgroundsDifferWhenOverridden) {
    constexpr Rgb RED(1.f, 0.f, 0.f), GREEN(0.f, 1.f, 0.f), BLUE(0.f, 0.f, 1.f);
    script(R"(
        Plane name:"Mirror" length:40 width:40 pos:[-50,0,0]
        Plane name:"Matte" length:40 width:40 pos:[50,0,0] wirecolor:(color 255 255 255)
        viewport.setCamera (Freecamera pos:[0,0,200]))");
    settings().set(Prop::BG_COLOR, RED);
    overrideBackground(Prop::BG_OVERRIDE_DIRECT, Prop::BG_COLOR_DIRECT, GREEN);
    overrideBackground(Prop::BG_OVERRIDE_REFLECT, Prop::BG_COLOR_REFLECT, BLUE);
    render();

    NativeMtlData mirror;
    mirror.reflection = 1.f;
    mirror.fresnelIor = 999.f;
    groups()[0]->getInstance(0).removeMaterialSets();
    groups()[0]->getInstance(0).addMaterialSet({mirror.createMaterial()});
    settings().set(Prop::PASS_LIMIT, 32);
    core().beginRender();
    core().render();
    core().endRender();

    const Picture picture = getChannel(BEAUTY_CHANNEL);
    EXPECT_TRUE(isNear(picture.center(), GREEN, 0.01f));
    EXPECT_TRUE(isNear(picture.at(6, 16), BLUE, 0.05f));
    EXPECT_TRUE(isNear(picture.at(25, 16), RED, 0.1f));
}

TEST_F(Globals, AnOverrideWithTheMainMapIsNone) {
    script("environmentMap = Checker()");
    settings().setTexmap(RendererParam::BG_TEXMAP, ip->GetEnvironmentMap());
    settings().setTexmap(RendererParam::BG_TEXMAP_REFRACT, ip->GetEnvironmentMap());
    overrideBackground(Prop::BG_OVERRIDE_REFRACT, Prop::BG_COLOR_REFRACT, Rgb::WHITE);
    const auto switcher = [&] { return dynamic_cast<RaySwitcherMap*>(engineScene().getEnvironment().map.get()); };
    parse();
    EXPECT_FALSE(switcher());

    settings().set(Prop::BG_TEXMAP_USE_REFRACT, false);
    parse();
    ASSERT_TRUE(switcher());
    EXPECT_EQ(switcher()->getValue(RayKind::REFRACTED).constant, Rgb::WHITE);
    EXPECT_FALSE(switcher()->getValue(RayKind::REFRACTED).map);
    EXPECT_TRUE(switcher()->getValue(RayKind::DIRECT).map);
}

TEST_F(Globals, AnInteractiveParseKeepsTheEnvironmentUntilItChanges) {
    parse();
    params.interactive = true;
    references->getChanges() = {};
    settings().set(Prop::BG_COLOR, Rgb::WHITE);
    parser->parseNodes({}, {}, {}, {}, {});
    EXPECT_TRUE(engineScene().getEnvironment().isBlack());

    references->getChanges().environmentChanged = true;
    parser->parseNodes({}, {}, {}, {}, {});
    EXPECT_EQ(engineScene().getEnvironment().constant, Rgb::WHITE);
}

TEST_F(Globals, TheGlobalVolumeNeedsItsSwitch) {
    settings().setMtl(RendererParam::GLOBAL_VOLUME_MTL, NewDefaultStdMat());
    parse();
    for (const bool used : {true, false}) {
        settings().set(Prop::GLOBAL_VOLUME_MTL_USE, used);
        parser->parseNodes({}, {}, {}, {}, {});
        EXPECT_EQ(bool(engineScene().getGlobalVolumeMaterial().material), used);
    }
}

TEST_F(Globals, ActiveAtmosphericsShadeSurfacesAndTheBackground) {
    auto* haze = new Haze;
    ip->AddAtmosphere(haze);
    settings().set(Prop::BG_COLOR, Rgb(0.5f));
    const Picture picture = render(R"(
        Plane length:60 width:60 wirecolor:(color 0 0 0)
        viewport.setCamera (Freecamera pos:[0,0,200]))");
    EXPECT_TRUE(isNear(picture.center(), Rgb(0.f, 0.f, 0.25f), 0.01f));
    EXPECT_TRUE(isNear(picture.at(1, 1), Rgb(0.5f, 0.25f, 0.25f), 0.01f));

    haze->SetActive(FALSE);
    EXPECT_TRUE(isNear(render().at(1, 1), Rgb(0.5f), 0.01f));
    haze->SetActive(TRUE);
    ip->SetRendAtmosphere(FALSE);
    EXPECT_TRUE(isNear(render().at(1, 1), Rgb(0.5f), 0.01f));
}

TEST_F(Globals, ADefaultLightShowsItsColourOnWhiteAtAnyDistance) {
    script(R"(Plane length:60 width:60 wirecolor:(color 255 255 255)
              viewport.setCamera (Freecamera pos:[0,0,200]))");
    render();
    const CameraData camera = engineScene().getCamera();
    closeRender();

    params.inMtlEdit = true;
    DefaultLight& light = params.defaultLights.emplace();
    light.ls.color = {0.5f, 0.25f, 0.1f};
    light.ls.intens = 2.f;
    light.tm = TransMatrix({0.f, 0.f, 5000.f});
    settings().set(Prop::MTL_EDITOR_CUSTOM, false);
    parse();
    engineScene().setCamera(camera);
    core().render();
    EXPECT_TRUE(isNear(getChannel(BEAUTY_CHANNEL).center(), Rgb(1.f, 0.5f, 0.2f), 0.01f));
}

} // namespace
} // namespace Testing
