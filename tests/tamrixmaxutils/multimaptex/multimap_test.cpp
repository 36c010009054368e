#include "tamrixmaxshared/contract/uvwrandomizertex.h"
#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/framework/overridableshadecontext.h"
#include "tamrixmaxutils/multimaptex/multimaptex.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/lib/imagefiles.h"
#include "tests/support/render/rendertest.h"

#include <engine/resourcemanager.h>
#include <host/paramblock.h>
#include <windows/desktoprecords.h>

#include <rapidxml/rapidxml.hpp>

using namespace Tamrix;

namespace Testing {
namespace {

using Param = MultiMapTexParam;

class EditorSample final : public OverridableMaxShadeContext {
public:
    explicit EditorSample(UvwContext& point) : OverridableMaxShadeContext(point) {}
    BOOL InMtlEditor() override { return TRUE; }
};

class MultiMap : public RenderTest {
protected:
    MultiMapTex& make(const std::string& parameters) {
        script("environmentMap = TamrixMultiMap " + (parameters.empty() ? "()" : parameters));
        auto& map = static_cast<MultiMapTex&>(*ip->GetEnvironmentMap());
        Interval valid = FOREVER;
        map.Update(0, valid);
        return map;
    }

    static void setColor(IParamBlock2& block, const int slot, const Color& color) {
        block.SetValue(Param::COLORS, 0, color, slot);
    }
};

TEST_F(MultiMap, GivesInstancesSlotsInProportionToTheirFrequenciesTheSameForTheSameSeed) {
    request.width = request.height = 80;
    script(R"(mm = TamrixMultiMap mode:2 items:2 seed:7
        m = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 0 0) texmapSelfIllum:mm
        for i = 0 to 19 do for j = 0 to 19 do Plane length:10 width:10 pos:[i * 10 - 95, j * 10 - 95, 0] material:m
        viewport.setCamera (Freecamera pos:[0,0,100] fov:90)
        environmentMap = mm)");
    IParamBlock2& block = *ip->GetEnvironmentMap()->GetParamBlock(0);
    setColor(block, 0, Color(1.f, 0.f, 0.f));
    setColor(block, 1, Color(0.f, 0.f, 1.f));
    block.SetValue(Param::FREQUENCY, 0, 3.f, 0);

    // One pixel inside each of the 400 sheets, which are four pixels wide.
    const auto redShare = [](const Picture& picture) {
        int red = 0;
        for (int j = 0; j < 20; ++j) {
            for (int i = 0; i < 20; ++i) {
                const Rgb pixel = picture.at(4 * i + 1, 4 * j + 1);
                EXPECT_TRUE(isNear(pixel, Rgb(1.f, 0.f, 0.f), 0.05f) || isNear(pixel, Rgb(0.f, 0.f, 1.f), 0.05f));
                red += pixel.r > pixel.b ? 1 : 0;
            }
        }
        return float(red) / 400.f;
    };
    const Picture first = render();
    // 400 instances, each red with a chance of 3 in 4: the share strays from it by about 2 %.
    EXPECT_NEAR(redShare(first), 0.75f, 0.08f);
    EXPECT_EQ(render(), first);
    const Picture reseeded = render("mm.seed = 8");
    EXPECT_NEAR(redShare(reseeded), 0.75f, 0.08f);
    EXPECT_FALSE(reseeded == first);
    EXPECT_NEAR(redShare(render("mm.frequency[2] = 3; mm.frequency[1] = 1")), 0.25f, 0.08f);
}

TEST_F(MultiMap, ANewMapHasSixColoursByMaterialIdAndHashesItsSeed) {
    MultiMapTex& map = make("");
    EXPECT_EQ(map.NumSubTexmaps(), 6);
    EXPECT_EQ(map.getShader().getSlotCount(), 6);
    EXPECT_EQ(map.GetSubTexmapSlotName(0), MSTR(u"Color 1"));
    EXPECT_EQ(map.GetParamBlock(0)->GetInt(Param::MODE), MultiMapMode::MATERIAL_ID);
    EXPECT_TRUE(
        isNear(toRgb(map.GetParamBlock(0)->GetColor(Param::COLORS, 0, 5)), {0.101145f, 0.0143105f, 0.186989f}, 1e-6f));
    EXPECT_EQ(hashMultiMapSeed(1), 74899303u);
    EXPECT_EQ(make("seed:1").getRandomizer().seed, 74899303u);
    EXPECT_EQ(make("seed:0").getRandomizer().seed, 0u);

    for (const auto& [percent, low, high] : {std::tuple(25.f, 0.f, 0.5f), {50.f, 0.f, 1.f}, {100.f, 1.f, 1.f}}) {
        const MultiMapShader& shader = make("mixAmount:" + std::to_string(percent)).getShader();
        EXPECT_FLOAT_EQ(shader.mixMin, low) << percent;
        EXPECT_FLOAT_EQ(shader.mixMax, high) << percent;
    }

    // The material editor's sample shows the slots side by side.
    MultiMapTex& four = make("items:4");
    UvwContext point(0);
    point.uvws = {Pos(0.6f, 0.5f, 0.f)};
    EditorSample sample(point);
    EXPECT_TRUE(
        isNear(toRgb(four.EvalColor(sample)), toRgb(four.GetParamBlock(0)->GetColor(Param::COLORS, 0, 2)), 1e-6f));
}

TEST_F(MultiMap, TheEditorShowsTheFirstSlotWhereUIsNotANumberOrOutOfReachOfIntegers) {
    script("environmentMap = TamrixUvwRandomizer input:(TamrixMultiMap items:2)");
    Texmap& shifted = *ip->GetEnvironmentMap();
    IParamBlock2& slots = *shifted.GetSubTexmap(0)->GetParamBlock(0);
    setColor(slots, 0, Color(1.f, 0.f, 0.f));
    setColor(slots, 1, Color(0.f, 0.f, 1.f));
    // An infinite offset moves u to infinity minus infinity.
    for (const float offset : {INFINITE_FLOAT, 1e30f, -1e30f}) {
        shifted.GetParamBlock(0)->SetValue(UvwRandomizerTexParam::U_OFFSET_FROM, 0, offset);
        shifted.GetParamBlock(0)->SetValue(UvwRandomizerTexParam::U_OFFSET_TO, 0, offset);
        EXPECT_TRUE(isNear(sampleOf(shifted, 8).mean(), Rgb(1.f, 0.f, 0.f), 1e-6f)) << offset;
    }
}

TEST_F(MultiMap, AClonePicksItsOwnSlotsOnlyAsFarAsItsSourceHasThem) {
    auto* const fresh = static_cast<MultiMapTex*>(CreateInstance(TEXMAP_CLASS_ID, MULTI_MAP_TEX_CLASS_ID));
    const TargetLock keptFresh(fresh);
    auto* const cloneOfFresh = static_cast<MultiMapTex*>(CloneRefHierarchy(fresh));
    const TargetLock keptCloneOfFresh(cloneOfFresh);
    EXPECT_EQ(cloneOfFresh->getShader().getSlotCount(), 0);

    MultiMapTex& map = make("items:3 texmaps:#(TamrixColor color:(color 0 255 0))");
    auto* const clone = static_cast<MultiMapTex*>(CloneRefHierarchy(&map));
    const TargetLock kept(clone);
    script("environmentMap.texmaps[1].color = color 255 0 0");
    UvwContext point(0);
    EXPECT_EQ(toRgb(clone->EvalColor(point)), Rgb(0.f, 1.f, 0.f));
    EXPECT_EQ(clone->getShader().getSlotCount(), 3);
}

TEST_F(MultiMap, BatchLoadingThreeFilesGivesThreeWorkingSlots) {
    MultiMapTex& map = make("");
    const Rollouts ui(map);
    WindowsStandin::ScriptedUser user;
    const std::string image = writeFourColors();
    user.willPickFiles({MSTR::FromUTF8(image).data(), MSTR::FromUTF8(image).data(), MSTR::FromUTF8(image).data()});
    ui.control(u"Batch load textures...").click();
    EXPECT_EQ(map.GetParamBlock(0)->GetInt(Param::ITEMS), 3);
    for (int i = 0; i < 3; ++i) {
        Texmap* const slot = map.GetSubTexmap(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetName(), MSTR(u"Subtex" + std::u16string(1, u'0' + i)));
        Interval valid = FOREVER;
        slot->Update(0, valid);
        UvwContext point(0);
        point.uvws = {Pos(0.25f, 0.75f, 0.f)};
        // The image's top left quarter, decoded from sRGB.
        EXPECT_NEAR(slot->EvalColor(point).r, std::pow(TOP_LEFT.r, 2.2f), 0.02f) << i;
    }
    EXPECT_EQ(map.GetSubTexmap(3), nullptr);

    // Cancelling changes nothing.
    ui.control(u"Batch load textures...").click();
    EXPECT_EQ(map.GetParamBlock(0)->GetInt(Param::ITEMS), 3);

    // A single image leaves a second slot beside it.
    user.willPickFiles({MSTR::FromUTF8(image).data()});
    ui.control(u"Batch load textures...").click();
    EXPECT_EQ(map.GetParamBlock(0)->GetInt(Param::ITEMS), 2);
    EXPECT_NE(map.GetSubTexmap(0), nullptr);
}

TEST_F(MultiMap, TheRolloutShowsARowForEachItemNumberedByTheMode) {
    MultiMapTex& map = make("items:3");
    const Rollouts ui(map);
    EXPECT_TRUE(ui.control(u"Color 3:").isVisible());
    EXPECT_FALSE(ui.control(u"Color 4:").isVisible());
    EXPECT_FALSE(ui.control(u"NOTE: further colors/maps are accessible via MAXScript.").isVisible());
    EXPECT_FALSE(ui.param(Param::SEED).isEnabled());
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/multimaptex.png"));
    }
    script("environmentMap.items = 26; environmentMap.mode = 0");
    EXPECT_TRUE(ui.control(u"Color 24:").isVisible());
    EXPECT_TRUE(ui.control(u"NOTE: further colors/maps are accessible via MAXScript.").isVisible());
    EXPECT_TRUE(ui.param(Param::SEED).isEnabled());
}

TEST_F(MultiMap, ExportsItsSlotsWithModeAndSeed) {
    struct NoResources : IResourceManager {
        void exportColorOrMap(const ColorOrMap&, XmlWriterNode&, int) override { ADD_FAILURE(); }
        String registerImage(const Io::Path& path) override { return path.fileName(); }
        String registerDataFile(const Io::Path& path) override { return path.fileName(); }
    } resources;
    const auto child = [](Texmap*, const Rgb& fallback, XmlWriterNode& element) { element.setValue(toStr(fallback)); };
    MultiMapTex& map = make("mode:0 items:2 seed:1");
    std::string text = map.exportMap(resources, child)->toString(false).toStdString();
    rapidxml::xml_document<> document;
    document.parse<rapidxml::parse_validate_closing_tags>(text.data());
    const rapidxml::xml_node<>* element = document.first_node("map");
    EXPECT_STREQ(element->first_attribute("originalMapClass")->value(), "MultiMapTex");
    EXPECT_STREQ(element->first_node("mode")->value(), "Primitive");
    EXPECT_STREQ(element->first_node("seed")->value(), "74899303");
    int slots = 0;
    for (auto* slot = element->first_node("slots")->first_node("slot"); slot; slot = slot->next_sibling("slot")) {
        EXPECT_STREQ(slot->first_node("frequency")->value(), "1");
        ++slots;
    }
    EXPECT_EQ(slots, 2);
}

} // namespace
} // namespace Testing
