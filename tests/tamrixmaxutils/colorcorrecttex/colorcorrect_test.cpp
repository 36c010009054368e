#include "tamrixmaxshared/params.h"
#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/colorcorrecttex/colorcorrecttex.h"
#include "tamrixmaxutils/colorcorrecttex/curvecallbacks.h"
#include "tests/support/common/folders.h"
#include "tests/support/gui/pump.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <engine/resourcemanager.h>
#include <host/paramblock.h>
#include <host/scenefile.h>
#include <windows/desktoprecords.h>

#include <rapidxml/rapidxml.hpp>

#include <chrono>
#include <fstream>

using namespace Tamrix;

namespace Testing {
namespace {

using Param = ColorCorrectTexParam;

/// Turns every encoded value v into 1 - v.
std::string writeInvertingCube(const std::string& folder) {
    const std::string path = folder + "/invert.cube";
    std::ofstream(path) << "# inverts\nLUT_3D_SIZE 2\n"
                           "1 1 1\n0 1 1\n1 0 1\n0 0 1\n1 1 0\n0 1 0\n1 0 0\n0 0 0\n";
    return path;
}

void setCurve(IParamBlock2& block, const ParamID nodes, const std::vector<Point3>& points) {
    block.SetCount(nodes, int(points.size()));
    for (int i = 0; i < int(points.size()); ++i) {
        block.SetValue(nodes, 0, points[i], i);
    }
}

class ColorCorrect : public RenderTest {
protected:
    ColorCorrect() { request.width = request.height = 8; }

    /// A sheet that glows with `cc`, a colour correction of a grey of 0.2.
    void buildSheet() {
        script(R"(resetMaxFile(); renderers.current = TamrixRenderer(); renderers.current.main_passLimit = 2
            cc = TamrixColorCorrect inputTexmap:(TamrixColor color:(color 51 51 51))
            m = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 0 0) texmapSelfIllum:cc
            Plane length:200 width:200 material:m
            viewport.setCamera (Freecamera pos:[0,0,100] fov:90)
            environmentMap = cc)");
    }

    IParamBlock2& block() const { return *ip->GetEnvironmentMap()->GetParamBlock(0); }

    Rgb renderAfterReloading() {
        const MSTR file = scratchPath(u"scene.max");
        closeRender();
        HostStandin::saveScene(file.data());
        HostStandin::loadScene(file.data());
        return render().center();
    }

    ColorCorrectTex& make(const std::string& parameters) {
        script("environmentMap = TamrixColorCorrect " + (parameters.empty() ? "()" : parameters));
        auto& map = static_cast<ColorCorrectTex&>(*ip->GetEnvironmentMap());
        Interval valid = FOREVER;
        map.Update(0, valid);
        return map;
    }
};

TEST_F(ColorCorrect, ExposureATableAndACurveChangeThePixelsAndSurviveSaving) {
    buildSheet();
    EXPECT_TRUE(isNear(render().center(), Rgb(0.2f), 1e-4f));

    EXPECT_TRUE(isNear(render("cc.exposure = 1; cc.tint = color 255 127.5 0").center(), Rgb(0.4f, 0.2f, 0.f), 1e-3f));
    EXPECT_TRUE(isNear(renderAfterReloading(), Rgb(0.4f, 0.2f, 0.f), 1e-3f));

    // The table inverts the encoded grey: 1 - 0.2^(1/2.2), brought back.
    const float inverted = std::pow(1.f - std::pow(0.2f, 1.f / 2.2f), 2.2f);
    buildSheet();
    script("cc.lutEnable = on; cc.lutFile = \"" + writeInvertingCube(newScratchFolder()) + "\"");
    EXPECT_TRUE(isNear(render().center(), Rgb(inverted), 3e-3f));
    EXPECT_TRUE(isNear(renderAfterReloading(), Rgb(inverted), 3e-3f));

    // A red curve through (0.5, 1) doubles the encoded red.
    const float doubled = std::pow(2.f * std::pow(0.2f, 1.f / 2.2f), 2.2f);
    buildSheet();
    setCurve(block(), Param::CURVE_RED_NODES, {{0.f, 0.f, 0.f}, {0.5f, 1.f, 0.f}, {1.f, 1.f, 0.f}});
    block().SetValue(Param::CURVE_RED_INTERPOL, 0, 1);
    EXPECT_TRUE(isNear(render().center(), Rgb(0.2f), 1e-4f)) << "the curves are off";
    const Rgb curved = render("cc.curveEnabled = on").center();
    EXPECT_TRUE(isNear(curved, Rgb(doubled, 0.2f, 0.2f), 3e-3f));
    EXPECT_TRUE(isNear(renderAfterReloading(), curved, 1e-5f));
}

TEST_F(ColorCorrect, PassesTheAlphaAndLeavesOutAnUnreadableTable) {
    UvwContext point(0);
    ColorCorrectTex& empty = make("");
    EXPECT_EQ(empty.EvalColor(point), AColor(0.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(empty.EvalMono(point), 0.f);

    ColorCorrectTex& map = make("exposure:1 lutEnable:on lutFile:\"nowhere.cube\" lutOpacity:0.5 lutLog:on "
                                "inputTexmap:(TamrixColor color:(color 51 51 51) alpha:0.3)");
    EXPECT_TRUE(isNear(toRgb(map.EvalColor(point)), Rgb(0.4f), 1e-5f));
    EXPECT_FLOAT_EQ(map.EvalColor(point).a, 0.3f);
    const TonemappingContext context = map.buildTonemappingContext(0);
    EXPECT_TRUE(context.lutPath.isEmpty());
    EXPECT_EQ(context.lutOpacity, 1.f);
    EXPECT_FALSE(context.lutLog);
    EXPECT_EQ(make("exposure:1 tint:(color 127.5 255 510)").buildTonemappingContext(0).colorMultiplier,
              Rgb(1.f, 2.f, 4.f, 2.f));
}

TEST_F(ColorCorrect, RendersWithoutADamagedTableAndTheLogSaysWhy) {
    buildSheet();
    const std::string path = newScratchFolder() + "/cut.cube";
    std::ofstream(path) << "LUT_3D_SIZE 2\n1 1 1\n0 1 1\n";
    script("cc.lutEnable = on; cc.lutFile = \"" + path + "\"");
    reports();
    EXPECT_TRUE(isNear(render().center(), Rgb(0.2f), 1e-4f));
    // Once, however many shaders the render builds from the map.
    EXPECT_THAT(reports(), testing::Contains(isWarning(0, "cut.cube\" of a colour correction is not applied. It does "
                                                          "not hold a whole table."))
                               .Times(1));
}

TEST_F(ColorCorrect, ExportsItsContextAroundItsInput) {
    struct FileNames : IResourceManager {
        void exportColorOrMap(const ColorOrMap&, XmlWriterNode&, int) override { ADD_FAILURE(); }
        String registerImage(const Io::Path& path) override { return path.fileName(); }
        String registerDataFile(const Io::Path& path) override { return path.fileName(); }
    } resources;
    const auto child = [](Texmap* input, const Rgb& fallback, XmlWriterNode& element) {
        EXPECT_EQ(input, nullptr);
        element.setValue(toStr(fallback));
    };
    ColorCorrectTex& map = make("affectedByColorMapping:off");
    std::string text = map.exportMap(resources, child)->toString(false).toStdString();
    rapidxml::xml_document<> document;
    document.parse<rapidxml::parse_validate_closing_tags>(text.data());
    const rapidxml::xml_node<>* element = document.first_node("map");
    EXPECT_STREQ(element->first_attribute("class")->value(), "ColorCorrectMap");
    EXPECT_STREQ(element->first_node()->name(), "removeToneMapping");
    EXPECT_STREQ(element->first_node()->next_sibling()->name(), "tonemapping");
    EXPECT_STREQ(element->first_node("child")->first_node("map")->value(), "0 0 0");
}

TEST_F(ColorCorrect, OldScenesGetTodaysSaturationAndKeepSeeingTheLegacyOption) {
    const std::tuple<DWORD, float, float, bool> cases[] = {{1983712, 0.5f, 0.15f, true},
                                                           {1983712, -0.5f, -0.5f, true},
                                                           {1983713, 0.5f, 0.5f, true},
                                                           {1983714, 0.5f, 0.5f, false}};
    for (const auto& [version, saturation, expected, showsLegacy] : cases) {
        SCOPED_TRACE(version);
        ColorCorrectTex& map = make("affectedByColorMapping:off saturation:" + std::to_string(saturation));
        HostStandin::saveAsVersion(*map.GetParamBlock(0), version);
        auto* const loaded = static_cast<Texmap*>(HostStandin::loadObjects(HostStandin::saveObjects({&map})).at(0));
        const TargetLock kept(loaded);
        EXPECT_NEAR(loaded->GetParamBlock(0)->GetFloat(Param::SATURATION), expected, 1e-6f);
        EXPECT_EQ(loaded->GetParamBlock(0)->GetInt(Param::SHOW_AFFECTED_BY_COLOR_MAPPING) != 0, showsLegacy);
    }
}

TEST_F(ColorCorrect, TheCurveDialogCountsTheInputAndStoresEditsWithTheirInterpolation) {
    for (const auto& [grey, bin] : {std::pair(127.5f, 50), {255.f, -1}}) {
        ColorCorrectTex& map = make("inputTexmap:(TamrixColor color:(color " + std::to_string(grey) + " " +
                                    std::to_string(grey) + " " + std::to_string(grey) + "))");
        ColorCorrectCurveCallbacks callbacks(map.GetParamBlock(0), map.GetParamBlock(0)->GetTexmap(Param::INPUT_TEXMAP),
                                             0);
        const Histogram histogram = callbacks.getHistogram({0.f, 1.f}, CurveChannel::Master, 100);
        ASSERT_EQ(histogram.getBins().size(), 100);
        std::uint64_t total = 0;
        for (const std::uint64_t count : histogram.getBins()) {
            total += count;
        }
        EXPECT_EQ(total, bin < 0 ? 0 : 10000) << grey;
        if (bin >= 0) {
            EXPECT_EQ(histogram.getBins()[bin], 10000);
        }
    }
    ColorCorrectTex& map = make("");
    IParamBlock2& block = *map.GetParamBlock(0);
    ColorCorrectCurveCallbacks callbacks(&block, nullptr, 0);
    EXPECT_TRUE(callbacks.getHistogram({0.f, 1.f}, CurveChannel::Master, 100).getBins().isEmpty());

    const Vector2 points[] = {{0.f, 0.f}, {0.3f, 0.6f}, {1.f, 1.f}};
    callbacks.onCurveChanged(CurveChannel::Red, Curve(points, CurveInterpolation::PiecewiseLinear));
    EXPECT_EQ(block.Count(Param::CURVE_RED_NODES), 3);
    EXPECT_EQ(block.GetPoint3(Param::CURVE_RED_NODES, 0, 1), Point3(0.3f, 0.6f, 0.f));
    EXPECT_EQ(block.GetInt(Param::CURVE_RED_INTERPOL), 1);
    // The parameter cannot hold this one, and keeps what it had.
    callbacks.onCurveChanged(CurveChannel::Red, Curve(points, CurveInterpolation::PiecewiseCubicUniform));
    EXPECT_EQ(block.GetInt(Param::CURVE_RED_INTERPOL), 1);
    EXPECT_EQ(readColorCurve(block, 0)[CurveChannel::Red].interpolation, CurveInterpolation::PiecewiseLinear);
}

TEST_F(ColorCorrect, TheCurveDialogOfOneMapIsNotFedAnotherMapsCurves) {
    ColorCorrectTex& edited = make("curveEnabled:on");
    const TargetLock keptEdited(&edited);
    const Rollouts ui(edited);
    EXPECT_FALSE(ui.param(Param::LUT_FILE).isEnabled()) << "the LUT is off";
    EXPECT_TRUE(ui.control(u"Editor...").isEnabled());
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/colorcorrecttex.png"));
    }
    ui.control(u"Editor...").click();
    pumpPending();
    ASSERT_TRUE(ColorCorrectTex::curveDialog && ColorCorrectTex::curveDialog->isOpen());

    ColorCorrectTex& other = make("");
    setCurve(*other.GetParamBlock(0), Param::CURVE_RED_NODES, {{0.f, 1.f, 0.f}, {1.f, 0.f, 0.f}});
    Interval valid = FOREVER;
    other.Update(0, valid);
    // Long enough for the dialog's delayed report of the curves that it was given.
    const auto waited = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    EXPECT_TRUE(pumpUntil([&] { return std::chrono::steady_clock::now() > waited; }));
    EXPECT_EQ(edited.GetParamBlock(0)->Count(Param::CURVE_RED_NODES), 0);

    // Pressing again keeps the open dialog.
    ICurveController* const open = ColorCorrectTex::curveDialog.get();
    ui.control(u"Editor...").click();
    EXPECT_EQ(ColorCorrectTex::curveDialog.get(), open);
}

TEST_F(ColorCorrect, TheLutButtonsMenuShowsTheFileOrClearsItEvenAtAnotherTime) {
    ColorCorrectTex& map = make("lutEnable:on");
    const Rollouts ui(map);
    WindowsStandin::ScriptedUser user;
    ui.param(Param::LUT_FILE).rightClick();
    EXPECT_TRUE(user.menus().empty()) << "no file, no menu";

    const std::string file = writeInvertingCube(newScratchFolder());
    script("environmentMap.lutFile = \"" + file + "\"; sliderTime = 10");
    user.willChoose(u"Open in folder...");
    ui.param(Param::LUT_FILE).rightClick();
    ASSERT_EQ(user.menus().size(), 1);
    EXPECT_EQ(user.menus()[0].labels, (std::vector<std::u16string>{u"Open in folder...", u"Clear"}));
    const std::vector<WindowsStandin::ShellRecord> shown = WindowsStandin::takeShellRecords();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].verb, u"select");

    user.willChoose(u"Clear");
    ui.param(Param::LUT_FILE).rightClick();
    EXPECT_TRUE(Utils::getParamString(map.GetParamBlock(0), Param::LUT_FILE, 0).isEmpty());
}

} // namespace
} // namespace Testing
