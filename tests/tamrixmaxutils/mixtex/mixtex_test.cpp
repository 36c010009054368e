#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/xmlwriter.h"
#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/mixtex/blend.h"
#include "tamrixmaxutils/mixtex/mixtex.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <engine/resourcemanager.h>
#include <host/scenefile.h>

#include <rapidxml/rapidxml.hpp>

#include <cmath>

using namespace Tamrix;

namespace Testing {
namespace {

using Param = MixTexParam;

const Float4 BOTTOM(0.2f, 0.6f, 0.9f, 1.f);
const Float4 TOP(0.7f, 0.3f, 0.5f, 1.f);

/// Each operation of BOTTOM and TOP at amount 1 without the sRGB switch, worked out from the operations' formulas.
const Rgb BLENDED[MIX_OPERATION_COUNT] = {
    {0.9f, 0.9f, 1.4f},    {0.f, 0.3f, 0.4f},
    {0.14f, 0.18f, 0.45f}, {0.285714f, 2.f, 1.8f},
    {0.2f, 0.3f, 0.5f},    {0.7f, 0.6f, 0.9f},
    {0.7f, 0.3f, 0.5f},    {0.100339f, 0.182181f, 0.81f},
    {0.5f, 0.3f, 0.4f},    {0.76f, 0.72f, 0.95f},
    {0.28f, 0.44f, 0.9f},  {0.666667f, 0.857143f, 1.f},
    {0.f, 0.f, 0.8f},      {0.f, 0.f, 0.4f},
    {0.6f, 0.2f, 0.9f},    {0.298885f, 0.504f, 0.9f},
    {0.52f, 0.36f, 0.9f},  {0.333333f, 0.333333f, 0.9f},
    {0.4f, 0.6f, 0.9f},    {0.f, 0.f, 1.f},
    {0.62f, 0.54f, 0.5f},
};

Rgb rgbOf(const Float4& color) {
    return {color.x, color.y, color.z};
}

TEST(MixBlend, EachOperationFollowsItsFormula) {
    for (int i = 0; i < MIX_OPERATION_COUNT; ++i) {
        EXPECT_TRUE(isNear(rgbOf(blendLayers(MixOperation(i), false, BOTTOM, TOP, 1.f)), BLENDED[i], 1e-5f)) << i;
        // The amount weighs the outcome against the base.
        const Rgb quarter = rgbOf(blendLayers(MixOperation(i), false, BOTTOM, TOP, 0.25f));
        EXPECT_TRUE(isNear(quarter, BLENDED[i] * 0.25f + rgbOf(BOTTOM) * 0.75f, 1e-5f)) << i;
    }
    EXPECT_THROW(blendLayers(MixOperation(MIX_OPERATION_COUNT), false, BOTTOM, TOP, 1.f), Exception);
}

TEST(MixBlend, TheSRgbSwitchLiftsOnlyTheImageEditorsOperations) {
    const auto encode = [](const float x) { return std::pow(x, 1.f / 2.2f); };
    const auto decode = [](const float x) { return std::pow(x, 2.2f); };
    for (int i = 0; i < MIX_OPERATION_COUNT; ++i) {
        const Float4 lifted = blendLayers(MixOperation(i), true, BOTTOM, TOP, 1.f);
        const bool isLinear = i >= int(MixOperation::MULTIPLY) && i <= int(MixOperation::MIX);
        if (isLinear) {
            EXPECT_EQ(rgbOf(lifted), rgbOf(blendLayers(MixOperation(i), false, BOTTOM, TOP, 1.f))) << i;
        }
    }
    // Screen and Subtract on encoded values, clamped there.
    const Float4 screen = blendLayers(MixOperation::SCREEN, true, BOTTOM, TOP, 1.f);
    EXPECT_NEAR(screen.x, decode(1.f - (1.f - encode(0.7f)) * (1.f - encode(0.2f))), 2e-3f);
    const Float4 subtract = blendLayers(MixOperation::SUBTRACT, true, BOTTOM, TOP, 1.f);
    EXPECT_NEAR(subtract.y, decode(encode(0.6f) - encode(0.3f)), 2e-3f);
    EXPECT_NEAR(subtract.x, 0.f, 1e-3f);
    // Hard Mix still gives only black or white.
    EXPECT_NEAR(blendLayers(MixOperation::HARD_MIX, true, BOTTOM, TOP, 1.f).x, 1.f, 1e-3f);
    EXPECT_NEAR(blendLayers(MixOperation::HARD_MIX, true, Float4(0.1f), Float4(0.1f), 1.f).x, 0.f, 1e-3f);
}

TEST(MixBlend, GuardedDivisionsKeepTheirStatedValues) {
    const Float4 black(0.f);
    const Float4 white(1.f);
    const Float4 grey(0.4f);
    EXPECT_FLOAT_EQ(blendLayers(MixOperation::DIVIDE, false, grey, black, 1.f).x, 0.4f / 0.002f);
    EXPECT_EQ(blendLayers(MixOperation::COLOR_DODGE, false, grey, white, 1.f).x, 1.f);
    EXPECT_EQ(blendLayers(MixOperation::COLOR_BURN, false, grey, black, 1.f).x, 0.f);
    EXPECT_FLOAT_EQ(blendLayers(MixOperation::ADD, false, Float4(0.1f), Float4(1.f), 1.f).x, 1.1f);
}

class MixMap : public RenderTest {
protected:
    MixTex& make(const std::string& parameters) {
        script("environmentMap = TamrixMix " + (parameters.empty() ? "()" : parameters));
        auto& map = static_cast<MixTex&>(*ip->GetEnvironmentMap());
        Interval valid = FOREVER;
        map.Update(0, valid);
        return map;
    }

    /// The map's element, read back by an XML parser.
    std::string exported(MixTex& map) {
        struct NoResources : IResourceManager {
            void exportColorOrMap(const ColorOrMap&, XmlWriterNode&, int) override { ADD_FAILURE(); }
            String registerImage(const Io::Path& path) override { return path.fileName(); }
            String registerDataFile(const Io::Path& path) override { return path.fileName(); }
        } resources;
        const auto child = [](Texmap* input, const Rgb& fallback, XmlWriterNode& element) {
            element.addAttribute(u"class", input ? u"Map" : u"Solid");
            element.setValue(toStr(fallback));
        };
        const Optional<XmlWriterNode> element = map.exportMap(resources, child);
        if (!element) {
            return "none";
        }
        const std::string text = element->toString(false).toStdString();
        std::string parsed = text;
        rapidxml::xml_document<> document;
        document.parse<rapidxml::parse_validate_closing_tags>(parsed.data());
        return document.first_node()->first_attribute("class")->value() + std::string(" ") + text;
    }
};

TEST_F(MixMap, EveryOperationRendersAsItsFormulaPredicts) {
    // The layers are BOTTOM and TOP.
    script(R"(mix = TamrixMix mixInSRgb:off colorBottom:(color 51 153 229.5) colorTop:(color 178.5 76.5 127.5)
        m = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 0 0) texmapSelfIllum:mix
        Plane length:200 width:200 material:m
        viewport.setCamera (Freecamera pos:[0,0,100] fov:90))");
    for (int i = 0; i < MIX_OPERATION_COUNT; ++i) {
        const Picture picture = render("mix.mixOperation = " + std::to_string(i));
        // The engine's wide gamut clips a little of the most saturated colours.
        EXPECT_TRUE(isNear(picture.center(), BLENDED[i], 0.025f)) << i;
    }
}

TEST_F(MixMap, LayersTakeTheirMultipliersOffsetsAndSwitches) {
    UvwContext context(0);
    const std::pair<std::string, AColor> cases[] = {
        {"", {0.9998f, 0.9998f, 0.9998f, 1.f}},
        {"mixInSRgb:off", {1.f, 1.f, 1.f, 1.f}},
        {"mixInSRgb:off offsetTop:10", {0.f, 0.f, 0.f, 1.f}},
        {"mixInSRgb:off offsetTop:-10 multiplierTop:0.5", {1.5f, 1.5f, 1.5f, 1.f}},
        {"mixInSRgb:off mixAmount:0.25 colorBottom:(color 255 0 0) mixOperation:6", {1.f, 0.25f, 0.25f, 1.f}},
        {"mixInSRgb:off mixAmount:0.25 texmapMix:(TamrixColor color:(color 127.5 127.5 127.5)) mixOperation:6",
         {0.5f, 0.5f, 0.5f, 1.f}},
        {"mixInSRgb:off mixAmount:0.25 texmapMix:(TamrixColor()) texmapMixOn:off mixOperation:6",
         {0.25f, 0.25f, 0.25f, 1.f}},
        {"mixInSRgb:off mixOperation:2 texmapBottom:(TamrixColor alpha:0.5 color:(color 127.5 0 0))",
         {0.5f, 0.f, 0.f, 0.5f}},
        {"mixInSRgb:off mixOperation:2 texmapBottomOn:off texmapBottom:(TamrixColor alpha:0.5)", {0.f, 0.f, 0.f, 1.f}},
    };
    for (const auto& [parameters, expected] : cases) {
        const AColor color = make(parameters).EvalColor(context);
        EXPECT_TRUE(isNear(toRgb(color).withAlpha(color.a), toRgb(expected).withAlpha(expected.a), 2e-4f))
            << parameters;
    }
}

TEST_F(MixMap, TheBumpStaysFiniteWithoutAFootprintOrBasis) {
    MixTex& map = make("mixInSRgb:off mixOperation:6 texmapTop:(Checker())");
    // This context has no footprint and no bump basis: there is no slope to be had, and no NaN either.
    UvwContext flat(0);
    const Point3 perturbation = map.EvalNormalPerturb(flat);
    EXPECT_TRUE(std::isfinite(perturbation.x) && std::isfinite(perturbation.y) && std::isfinite(perturbation.z));
}

TEST_F(MixMap, PassesTheReliefOfItsLayersOnToAMirror) {
    request.width = request.height = 16;
    script(R"(r.main_passLimit = 16
        Plane length:100 width:100 pos:[0,0,101] rotation:(eulerAngles 180 0 0) material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1)
        m = TamrixMtl levelDiffuse:0 levelReflect:1 fresnelIor:999 mapamountBump:99
        checks = Checker soften:0.5
        checks.coords.U_Tiling = 10; checks.coords.V_Tiling = 10
        mix = TamrixMix mixInSRgb:off texmapTop:checks mixAmount:0
        m.texmapBump = mix
        Plane length:200 width:200 material:m
        viewport.setCamera (Freecamera pos:[0,0,100] fov:20))");
    EXPECT_NEAR(render().mean().g, 1.f, 0.02f) << "the mix leaves the flat base alone";
    EXPECT_LT(render("mix.mixAmount = 1").mean().g, 0.9f);
}

TEST_F(MixMap, ExportsOnlyTheOperationsOfTheEngine) {
    EXPECT_EQ(exported(make("mixOperation:3")), "none");
    EXPECT_EQ(exported(make("mixOperation:0")),
              "mix <map class=\"mix\" originalMapClass=\"MixTex\"><operation>add</operation>"
              "<amountB><map class=\"Solid\">1 1 1</map></amountB>"
              "<a><map class=\"Solid\">1 1 1</map></a><b><map class=\"Solid\">0 0 0</map></b><inSRgb>1</inSRgb></map>");
    EXPECT_EQ(exported(make("mixOperation:6 mixAmount:0.25 texmapTop:(TamrixColor())")),
              "mix <map class=\"mix\" originalMapClass=\"MixTex\"><operation>mix</operation>"
              "<amountB><map class=\"Solid\">0.25 0.25 0.25</map></amountB>"
              "<a><map class=\"Map\">1 1 1</map></a><b><map class=\"Solid\">0 0 0</map></b><inSRgb>1</inSRgb></map>");
    // The layers' levels and the amount of every operation go with it.
    EXPECT_EQ(exported(make("mixOperation:2 mixAmount:0.5 mixInSRgb:off multiplierTop:0.5 offfsetBottom:2")),
              "mix <map class=\"mix\" originalMapClass=\"MixTex\"><operation>mul</operation>"
              "<amountB><map class=\"Solid\">0.5 0.5 0.5</map></amountB>"
              "<a><map class=\"Solid\">1 1 1</map></a><b><map class=\"Solid\">0 0 0</map></b>"
              "<aMultiplier>0.5</aMultiplier><bOffset>-0.2</bOffset></map>");
}

TEST_F(MixMap, OldScenesGetTodaysOperationsAndSRgbSwitch) {
    const std::tuple<DWORD, int, std::vector<ParamID>, int, bool> cases[] = {
        {1983713, 18, {}, 16, true}, {1983713, 15, {}, 4, true},
        {1983713, 14, {}, 14, true}, {1983712, 22, {Param::MIX_IN_SRGB}, 20, false},
        {1983712, 16, {}, 5, true},  {1983714, 18, {}, 18, true},
    };
    for (const auto& [version, operation, without, expected, inSRgb] : cases) {
        SCOPED_TRACE(version);
        MixTex& map = make("");
        // Beyond today's range, which binds only scripts.
        map.GetParamBlock(0)->SetValue(Param::OPERATION, 0, operation);
        HostStandin::saveAsVersion(*map.GetParamBlock(0), version, without);
        auto* const loaded = static_cast<MixTex*>(HostStandin::loadObjects(HostStandin::saveObjects({&map})).at(0));
        const TargetLock kept(loaded);
        EXPECT_EQ(loaded->GetParamBlock(0)->GetInt(Param::OPERATION), expected);
        EXPECT_EQ(loaded->GetParamBlock(0)->GetInt(Param::MIX_IN_SRGB) != 0, inSRgb);
    }
}

TEST_F(MixMap, AClonePicksItsOwnMapsAndTheRolloutShowsTheLayers) {
    MixTex& map = make("mixInSRgb:off texmapTop:(TamrixColor color:(color 127.5 127.5 127.5))");
    auto* const clone = static_cast<MixTex*>(CloneRefHierarchy(&map));
    const TargetLock kept(clone);
    EXPECT_NE(clone->getTopMap(), map.getTopMap());
    EXPECT_EQ(clone->getTopMap(), clone->GetParamBlock(0)->GetTexmap(Param::TEXMAP_TOP));
    UvwContext context(0);
    EXPECT_EQ(clone->EvalColor(context).r, 0.5f);

    const Rollouts ui(map);
    EXPECT_TRUE(ui.control(u"Top layer").isVisible());
    EXPECT_TRUE(ui.control(u"Base layer").isVisible());
    EXPECT_TRUE(ui.param(Param::TEXMAP_MIX).isEnabled());
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/mixtex.png"));
    }
}

} // namespace
} // namespace Testing
