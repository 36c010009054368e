#include "tamrixmaxshared/contract/layeredmtl.h"
#include "tamrixmaxshared/contract/lightmtl.h"
#include "tamrixmaxshared/contract/rayswitchmtl.h"
#include "tamrixmaxshared/contract/shadowcatchermtl.h"
#include "tamrixmaxshared/contract/volumemtl.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>

#include <cstdlib>

using namespace Tamrix;
using testing::ElementsAre;

namespace Testing {
namespace {

/// The material that the script makes, on a ball, which scripts know as `m`.
class SpecialRollouts : public RenderTest {
protected:
    ::Mtl& make(const std::string& material) {
        script("m = " + material + "; Sphere name:\"Carrier\" material:m");
        return *node(u"Carrier").GetMtl();
    }

    /// Where TAMRIX_SCREENSHOTS names a folder, the rollout is saved there to be looked at.
    static void offerScreenshot(const Rollouts& ui, const std::string& name) {
        if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
            ui.screenshot(std::string(folder) + "/" + name + ".png");
        }
    }
};

TEST_F(SpecialRollouts, TheLightMaterialGreysWhatOnlyAnEmitterUses) {
    using Param = LightMtlParam;
    const Rollouts ui(make("TamrixLightMtl()"));
    EXPECT_THAT(ui.titles(), ElementsAre(u"Tamrix Light Material"));
    offerScreenshot(ui, "lightmtl");
    EXPECT_FALSE(ui.param(Param::LEGACY_MODE).isVisible());
    EXPECT_EQ(ui.control(u"0 objects excluded...").text(), u"0 objects excluded...");
    EXPECT_FALSE(ui.param(Param::NONDIRECTIONAL_FAKE).isEnabled());
    EXPECT_THAT(ui.param(Param::EMIT_LIGHT).tooltip().ToUTF8(), testing::StartsWith("When on, then this light"));

    ui.param(Param::DIRECTIONALITY).type(u"0.5");
    EXPECT_EQ(script("m.directionality"), "0.5");
    EXPECT_TRUE(ui.param(Param::NONDIRECTIONAL_FAKE).isEnabled());

    ui.param(Param::EMIT_LIGHT).click();
    EXPECT_EQ(script("m.emitLight"), "false");
    for (const ParamID id : {Param::OCCLUDE_OTHER, Param::TWOSIDED_EMISSION, Param::SHADOWCATCHER_ILLUMINATOR,
                             Param::DIRECTIONALITY, Param::NONDIRECTIONAL_FAKE}) {
        EXPECT_FALSE(ui.param(id).isEnabled()) << id;
    }
    EXPECT_FALSE(ui.control(u"0 objects excluded...").isEnabled());
    EXPECT_FALSE(ui.control(u"+").isEnabled());
    EXPECT_TRUE(ui.param(Param::VISIBLE_DIRECT).isEnabled());

    script("m.emitLight = true; m.excludeList = #(Sphere name:\"Other\")");
    EXPECT_TRUE(ui.control(u"1 object excluded...").isEnabled());
}

TEST_F(SpecialRollouts, TheShadowCatcherOffersTheOffscreenValuesOnlyForAScreenProjection) {
    using Param = ShadowCatcherMtlParam;
    const Rollouts ui(make("TamrixShadowCatcherMtl useEnviroOffscreen:false"));
    EXPECT_THAT(ui.titles(), ElementsAre(u"Tamrix Shadow Catcher Material"));
    offerScreenshot(ui, "shadowcatchermtl");
    EXPECT_FALSE(ui.param(Param::PRESERVE_ASPECT_RATIO).isVisible());
    EXPECT_FALSE(ui.param(Param::LEGACY_ENABLE).isVisible());
    EXPECT_TRUE(ui.param(Param::OFFSCREEN_MAP).isEnabled());
    EXPECT_TRUE(ui.control(u"Off-screen color:").isEnabled());

    ui.param(Param::PROJECTION_MODE).choose(u"Enviro projection onto geometry");
    EXPECT_EQ(script("m.projectionMode"), "1");
    for (const ParamID id : {Param::OFFSCREEN_MAP, Param::OFFSCREEN_COLOR, Param::USE_ENVIRO_OFFSCREEN}) {
        EXPECT_FALSE(ui.param(id).isEnabled()) << id;
    }
    EXPECT_FALSE(ui.control(u"Off-screen color:").isEnabled());

    script("m.projectionMode = 0; m.useEnviroOffscreen = true; m.legacyReflect = true");
    EXPECT_TRUE(ui.param(Param::USE_ENVIRO_OFFSCREEN).isEnabled());
    EXPECT_FALSE(ui.param(Param::OFFSCREEN_MAP).isEnabled());
    EXPECT_TRUE(ui.param(Param::LEGACY_ENABLE).isVisible());
    EXPECT_THAT(ui.param(Param::SHADOW_AMOUNT).tooltip().ToUTF8(), testing::StartsWith("How much light is bounced"));
}

TEST_F(SpecialRollouts, TheVolumeMaterialTakesAStepSizeOnlyInsideTheVolume) {
    using Param = VolumeMtlParam;
    const Rollouts ui(make("TamrixVolumeMtl()"));
    EXPECT_THAT(ui.titles(), ElementsAre(u"Tamrix Volumetric Material"));
    offerScreenshot(ui, "volumemtl");
    EXPECT_FALSE(ui.param(Param::STEP_SIZE).isEnabled());
    ui.param(Param::MAPPING_MODE).choose(u"Inside Volume");
    EXPECT_TRUE(ui.param(Param::STEP_SIZE).isEnabled());
    ui.param(Param::SCATTERING_DIRECTIONALITY).type(u"2");
    EXPECT_EQ(script("m.scatteringDirectionality"), "0.99");
}

TEST_F(SpecialRollouts, ThePortalMaterialOnlyExplainsItself) {
    const Rollouts ui(make("TamrixPortalMtl()"));
    EXPECT_THAT(ui.titles(), ElementsAre(u"Tamrix Portal Material"));
    offerScreenshot(ui, "portalmtl");
}

TEST_F(SpecialRollouts, ALayerThatIsOffKeepsOnlyItsSwitch) {
    using Param = LayeredMtlParam;
    const Rollouts ui(make("TamrixLayeredMtl()"));
    EXPECT_THAT(ui.titles(), ElementsAre(u"Tamrix Layered Material"));
    offerScreenshot(ui, "layeredmtl");
    ui.param(Param::AMOUNTS, 4).type(u"50");
    EXPECT_EQ(script("m.amounts[5]"), "50.0");
    EXPECT_FLOAT_EQ(node(u"Carrier").GetMtl()->GetParamBlock(0)->GetFloat(Param::AMOUNTS, 0, 4), 0.5f);

    ui.param(Param::LAYERS_ON, 4).click();
    for (const ParamID id : {Param::MASKS_ON, Param::AMOUNTS, Param::LAYERS, Param::MIXMAPS, Param::MASK_AMOUNTS}) {
        EXPECT_FALSE(ui.param(id, 4).isEnabled()) << id;
        EXPECT_TRUE(ui.param(id, 3).isEnabled()) << id;
    }
    EXPECT_TRUE(ui.param(Param::LAYERS_ON, 4).isEnabled());
    EXPECT_TRUE(ui.param(Param::BASE_MTL).isEnabled());
    EXPECT_THAT(ui.param(Param::AMOUNTS, 9).tooltip().ToUTF8(),
                testing::StartsWith("Weight multiplier for the entire"));
}

TEST_F(SpecialRollouts, TheRaySwitchNamesItsFourMaterials) {
    using Param = RaySwitchMtlParam;
    const Rollouts ui(make("TamrixRaySwitchMtl()"));
    EXPECT_THAT(ui.titles(), ElementsAre(u"Tamrix Ray Switcher Material"));
    offerScreenshot(ui, "rayswitchmtl");
    EXPECT_THAT(ui.param(Param::VIEWPORT_SOURCE).items(),
                ElementsAre(u"Global illumination mtl", u"Reflection mtl", u"Refraction mtl", u"Directly visible mtl"));
    ui.param(Param::DISPLACEMENT_SOURCE).choose(u"Refraction mtl");
    EXPECT_EQ(script("m.displacementSource"), "2");
    EXPECT_THAT(ui.param(Param::DISPLACEMENT_SOURCE).tooltip().ToUTF8(), testing::StartsWith("Selects which"));
}

} // namespace
} // namespace Testing
