#include "tests/support/gui/pump.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/propertyids.h>
#include <engine/settings.h>
#include <host/bitmap.h>
#include <host/editors.h>
#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// A red ball in a scene with settings of its own, and the material editor.
class MaterialEditorSample : public RenderTest {
protected:
    MaterialEditorSample() {
        request.width = request.height = 16;
        script(R"(
            renderers.current = TamrixRenderer(); r = renderers.current
            r.main_passLimit = 7; r.bg_color = color 255 255 255
            ball = Sphere name:"Ball" radius:20 material:(TamrixMtl colorDiffuse:(color 255 0 0))
            viewport.setCamera (Freecamera pos:[0,-200,0] rotation:(eulerAngles 90 0 0) fov:30)
        )");
    }

    ~MaterialEditorSample() override { HostStandin::closeEditor(HostStandin::Editor::MATERIAL_EDITOR); }

    ::Mtl& ballMaterial() const { return *node(u"Ball").GetMtl(); }

    Picture sample() const { return pictureOf(*HostStandin::materialEditorSample()); }
};

TEST_F(MaterialEditorSample, RendersThroughThePreviewAndLeavesTheScenesRenderAlone) {
    const Picture before = render();
    closeRender();

    HostStandin::edit(ballMaterial());
    ASSERT_TRUE(HostStandin::materialEditorSample());
    const Picture ball = sample();
    EXPECT_GT(ball.center().r, 0.05f);
    EXPECT_GT(ball.center().r, ball.center().g * 4.f);
    EXPECT_EQ(ball.center().a, 1.f);
    EXPECT_EQ(ball.at(0, 0).a, 0.f);

    // The scene's settings and picture are as they were.
    EXPECT_EQ(core().getSettings().getInt(Prop::PASS_LIMIT), 7);
    EXPECT_EQ(core().getFrameBuffer().getSize(), Pixel(16, 16));
    EXPECT_TRUE(render() == before);
}

TEST_F(MaterialEditorSample, FollowsEachChangeOfTheMaterial) {
    HostStandin::edit(ballMaterial());
    const int rendered = HostStandin::materialEditorSampleCount();
    script("ball.material.colorDiffuse = color 0 0 255");
    EXPECT_TRUE(pumpUntil([&] { return HostStandin::materialEditorSampleCount() > rendered; }));
    EXPECT_GT(sample().center().b, sample().center().r * 4.f);
}

TEST_F(MaterialEditorSample, TheCustomPreviewSceneHasLightsOfItsOwn) {
    script("r.mtlEditor_custom = true");
    const auto centre = [&](const char* intensity) {
        script(std::string("r.mtlEditor_lightsIntensity = ") + intensity);
        HostStandin::edit(ballMaterial());
        return sample().center();
    };
    const Rgb lit = centre("1");
    EXPECT_GT(lit.r, 0.05f);
    EXPECT_GT(lit.r, lit.g * 4.f);
    EXPECT_GT(centre("3").r, lit.r * 1.5f);
    EXPECT_EQ(core().getSettings().getInt(Prop::PASS_LIMIT), 7);
}

TEST_F(MaterialEditorSample, ThePhysicalMaterialOpensWithItsParameters) {
    script("ball.material = PhysicalMaterial base_color:(color 255 0 0)");
    const Rollouts ui(ballMaterial());
    ui.param(4).type(u"0.25");
    EXPECT_FLOAT_EQ(ballMaterial().GetParamBlock(0)->GetFloat(4), 0.25f);
    ASSERT_TRUE(HostStandin::materialEditorSample());
    EXPECT_GT(sample().center().r, sample().center().g * 4.f);
    ui.screenshot("physical-rollout.png");
}

TEST_F(MaterialEditorSample, ShowsEveryKindOfMaterial) {
    for (const char* material : {"TamrixHairMtl()", "TamrixSkinMtl()", "PhysicalMaterial()", "Standardmaterial()"}) {
        script(std::string("ball.material = ") + material);
        HostStandin::edit(ballMaterial());
        ASSERT_TRUE(HostStandin::materialEditorSample()) << material;
        EXPECT_GT(maxComponent(sample().center()), 0.02f) << material;
        EXPECT_EQ(sample().at(0, 0).a, 0.f) << material;
    }
    // A map has no sample.
    script("ball.material.diffuseMap = Checker()");
    HostStandin::edit(*ballMaterial().GetSubTexmap(1));
    EXPECT_FALSE(HostStandin::materialEditorSample());
}

} // namespace
} // namespace Testing
