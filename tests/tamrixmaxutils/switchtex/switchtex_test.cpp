#include "tamrixmaxshared/contract/mixtex.h"
#include "tamrixmaxshared/contract/multimaptex.h"
#include "tamrixmaxshared/contract/userpropertytex.h"
#include "tamrixmaxshared/contract/uvwrandomizertex.h"
#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/overridableshadecontext.h"
#include "tamrixmaxutils/frontbacktex/frontbacktex.h"
#include "tamrixmaxutils/rayswitchtex/rayswitchtex.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/bitmap.h>
#include <host/viewporttextures.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// A point of the material editor's sample, at the first coordinate `u`.
class EditorSample final : public OverridableMaxShadeContext {
public:
    explicit EditorSample(UvwContext& point) : OverridableMaxShadeContext(point) {}
    BOOL InMtlEditor() override { return TRUE; }
};

class SwitchMaps : public RenderTest {
protected:
    Texmap& make(const std::string& expression) {
        script("environmentMap = " + expression);
        Texmap& map = *ip->GetEnvironmentMap();
        Interval valid = FOREVER;
        map.Update(0, valid);
        return map;
    }

    /// The colour in the material editor at `u`, and outside any renderer.
    static std::pair<Rgb, Rgb> evaluate(Texmap& map, const float u) {
        UvwContext point(0);
        point.uvws = {Pos(u, 0.5f, 0.f)};
        EditorSample sample(point);
        return {toRgb(map.EvalColor(sample)), toRgb(map.EvalColor(point))};
    }

    static void offerScreenshot(const Rollouts& ui, const std::string& name) {
        if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
            ui.screenshot(folder + ("/" + name) + ".png");
        }
    }
};

constexpr const char* FOUR_KINDS = "TamrixRaySwitch giColor:(color 255 0 0) reflectColor:(color 0 255 0) "
                                   "refractColor:(color 0 0 255) directTexmap:(TamrixColor color:(color 255 255 0))";

TEST_F(SwitchMaps, TheRaySwitchShowsItsKindsAsStripesInTheEditorAndItsFirstElsewhere) {
    Texmap& map = make(FOUR_KINDS);
    const std::pair<float, Rgb> cases[] = {
        {0.1f, {1.f, 0.f, 0.f}}, {0.3f, {0.f, 1.f, 0.f}},  {0.6f, {0.f, 0.f, 1.f}},  {0.8f, {1.f, 1.f, 0.f}},
        {1.f, {1.f, 0.f, 0.f}},  {-0.1f, {1.f, 0.f, 0.f}}, {-0.3f, {1.f, 1.f, 0.f}}, {-0.6f, {0.f, 0.f, 1.f}},
    };
    for (const auto& [u, expected] : cases) {
        const auto [inEditor, elsewhere] = evaluate(map, u);
        EXPECT_EQ(inEditor, expected) << u;
        EXPECT_EQ(elsewhere, Rgb(1.f, 0.f, 0.f)) << u;
    }
    UvwContext point(0);
    EXPECT_FLOAT_EQ(map.EvalMono(point), 1.f / 3.f);
}

TEST_F(SwitchMaps, TheRaySwitchShowsItsFirstInputInTheEditorWhereUIsNotANumberOrOutOfReachOfIntegers) {
    make(FOUR_KINDS);
    Texmap& shifted = make("TamrixUvwRandomizer input:environmentMap");
    // An infinite offset moves u to infinity minus infinity.
    for (const float offset : {INFINITE_FLOAT, 1e30f, -1e30f}) {
        shifted.GetParamBlock(0)->SetValue(UvwRandomizerTexParam::U_OFFSET_FROM, 0, offset);
        shifted.GetParamBlock(0)->SetValue(UvwRandomizerTexParam::U_OFFSET_TO, 0, offset);
        // Every pixel is of one of the four inputs, so a red mean is red everywhere.
        EXPECT_TRUE(isNear(sampleOf(shifted, 8).mean(), Rgb(1.f, 0.f, 0.f), 1e-6f)) << offset;
    }
}

TEST_F(SwitchMaps, TheRaySwitchUpdatesAMapOfTwoSlotsOnceAndShowsItInTheViewport) {
    script("shared = TamrixColor color:(color 0 0 255)");
    Texmap& map = make("TamrixRaySwitch reflectTexmap:shared refractTexmap:shared");
    EXPECT_EQ(map.SupportTexDisplay(), TRUE);
    HostStandin::ViewportTextureHelper helper;
    EXPECT_THAT(HostStandin::findViewportTexture(map.GetActiveTexHandle(0, helper))->pixels,
                testing::ElementsAre(RGB(0, 0, 255)));
    EXPECT_EQ(make("TamrixRaySwitch()").SupportTexDisplay(), FALSE);
}

TEST_F(SwitchMaps, TheFrontBackMapShowsTheFrontOutsideTheRendererAndBothHalvesInTheEditor) {
    Texmap& map = make("TamrixFrontBack backTexmap:(TamrixColor color:(color 0 0 255))");
    const Rgb front(0.7f, 0.3f, 0.3f);
    EXPECT_EQ(evaluate(map, 0.25f), std::pair(front, front));
    EXPECT_EQ(evaluate(map, 0.75f), std::pair(Rgb(0.f, 0.f, 1.f), front));

    script("environmentMap.backTexmapOn = off");
    EXPECT_EQ(evaluate(make("environmentMap"), 0.75f).first, Rgb(0.3f, 0.7f, 0.3f));

    UvwContext point(0);
    point.doMaps = FALSE;
    EXPECT_EQ(map.EvalColor(point), AColor(0.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(map.EvalMono(point), 0.f);
}

TEST_F(SwitchMaps, RendersShowWhatTheCameraSeesAndTheSideOfASheet) {
    script(R"(rs = TamrixRaySwitch giColor:(color 255 0 0) directColor:(color 0 255 0)
        m = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 0 0) texmapSelfIllum:rs
        sheet = Plane length:200 width:200 material:m
        viewport.setCamera (Freecamera pos:[0,0,100] fov:90))");
    EXPECT_TRUE(isNear(render().center(), Rgb(0.f, 1.f, 0.f), 0.02f));

    // A white sky lights both sides of the sheet alike, so each shows its albedo.
    script(R"(r.bg_color = color 255 255 255
        m.levelSelfIllum = 0
        m.levelDiffuse = 1
        m.texmapDiffuse = TamrixFrontBack frontColor:(color 255 0 0) backColor:(color 0 0 255))");
    EXPECT_TRUE(isNear(render().center(), Rgb(1.f, 0.f, 0.f), 0.05f));
    EXPECT_TRUE(isNear(render("sheet.rotation = eulerAngles 180 0 0").center(), Rgb(0.f, 0.f, 1.f), 0.05f));
}

TEST_F(SwitchMaps, ClonesEvaluateTheirOwnMaps) {
    Texmap& raySwitch = make(FOUR_KINDS);
    auto* const clone = static_cast<Texmap*>(CloneRefHierarchy(&raySwitch));
    const TargetLock kept(clone);
    script("environmentMap.directTexmap.color = color 0 0 0");
    EXPECT_EQ(evaluate(*clone, 0.8f).first, Rgb(1.f, 1.f, 0.f));
}

TEST_F(SwitchMaps, BothRolloutsShowTheirInputs) {
    const Rollouts raySwitch(make(FOUR_KINDS));
    EXPECT_TRUE(raySwitch.control(u"Different colors/textures will be used for different ray types:").isVisible());
    EXPECT_TRUE(raySwitch.control(u"Direct visibility:").isVisible());
    offerScreenshot(raySwitch, "rayswitchtex");

    const Rollouts frontBack(make("TamrixFrontBack()"));
    EXPECT_TRUE(frontBack.control(u"Front face side").isVisible());
    EXPECT_TRUE(frontBack.param(FrontBackTexParam::BACK_TEXMAP).isEnabled());
    offerScreenshot(frontBack, "frontbacktex");
}

// The two switches name their category by the literal text; the other compositors by the host's compositor category.
TEST(CompositingMaps, RegisterTheirCategories) {
    const auto categoryOf = [](const Class_ID id) {
        for (ClassDescBase* desc : getClassDescs()) {
            if (desc->ClassID() == id) {
                return MSTR(desc->Category());
            }
        }
        return MSTR(u"not registered");
    };
    const std::pair<Class_ID, MSTR> cases[] = {{RAY_SWITCH_TEX_CLASS_ID, u"TEXMAP_CAT_COMP"},
                                               {FRONT_BACK_TEX_CLASS_ID, u"TEXMAP_CAT_COMP"},
                                               {MIX_TEX_CLASS_ID, TEXMAP_CAT_COMP},
                                               {MULTI_MAP_TEX_CLASS_ID, TEXMAP_CAT_COMP},
                                               {USER_PROPERTY_TEX_CLASS_ID, TEXMAP_CAT_COMP}};
    for (const auto& [id, category] : cases) {
        EXPECT_EQ(categoryOf(id), category) << id.PartA();
    }
}

} // namespace
} // namespace Testing
