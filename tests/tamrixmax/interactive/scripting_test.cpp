#include "tamrixlibwx/widgets/combobox.h"
#include "tamrixlibwx/windowlookup.h"
#include "tamrixmaxshared/contract/light.h"
#include "tests/support/common/shell.h"
#include "tests/support/gui/pump.h"
#include "tests/support/gui/screen.h"
#include "tests/support/gui/user.h"
#include "tests/support/gui/windowsearch.h"
#include "tests/support/interactive/interactivetest.h"

#include <engine/propertyids.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/renderelement.h>

#include <host/paramblock.h>
#include <windows/paths.h>
#include <wx/grid.h>
#include <wx/toplevel.h>

#include <tuple>

using namespace Tamrix;

namespace Testing {
namespace {

class Scripting : public InteractiveTest {
protected:
    std::string call(const std::string& function) { return script("TamrixRenderer.TamrixFp." + function); }

    /// Opens the lister on a tab and answers the grid whose second column has the title, or null.
    wxGrid* showLister(const int tab, const wxString& secondTitle) {
        // A window closed before is destroyed only once the events have been handled.
        if (!pumpUntil([] { return wxWindow::FindWindowByLabel("Tamrix Lister") == nullptr; })) {
            return nullptr;
        }
        EXPECT_EQ(call("showListerDialog " + std::to_string(tab)), "0");
        wxWindow* window = nullptr;
        if (!pumpUntil([&] { return (window = wxWindow::FindWindowByLabel("Tamrix Lister")) != nullptr; })) {
            return nullptr;
        }
        return dynamic_cast<wxGrid*>(findChild(window, [&](wxWindow* w) {
            const auto* const candidate = dynamic_cast<wxGrid*>(w);
            return candidate && candidate->GetColLabelValue(1) == secondTitle;
        }));
    }
};

TEST_F(Scripting, AnInteractiveRenderIsStartedWatchedReadAndStoppedByScript) {
    script(R"(
        r.bg_source = 1; r.bg_color = color 0 0 0
        Sphere radius:30 material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 255 128 0))
        viewport.setCamera (Freecamera pos:[0,0,150]))");
    EXPECT_EQ(call("getRenderType()"), "0");
    EXPECT_EQ(call("stopRender()"), "2") << "nothing to stop";
    EXPECT_EQ(call("startInteractiveDocked()"), "3") << "no view is docked";
    ASSERT_EQ(call("startInteractive()"), "0");
    EXPECT_EQ(call("startInteractive()"), "2") << "already running";
    EXPECT_EQ(call("getRenderType()"), "3");
    EXPECT_EQ(call("reparseInteractive()"), "0");
    ASSERT_TRUE(pumpUntil([&] { return std::stod(call("getStatistic 0")) >= 1.; }));
    EXPECT_GE(std::stod(call("getStatistic 0")), 1.) << "passes";
    EXPECT_EQ(call("getStatistic 99"), "nan");

    script("b = TamrixRenderer.TamrixFp.getVfbContent 0 false false");
    EXPECT_EQ(script("b.width"), script("(TamrixRenderer.TamrixFp.getVfbContent 1 true true).width"));
    EXPECT_EQ(call("getVfbContent 2 false false"), "undefined") << "no elements";
    EXPECT_EQ(call("getVfbContent -1 false false"), "undefined") << "no channel either";
    EXPECT_EQ(call("setDisplayedChannel -1"), "2");
    EXPECT_EQ(call("setDisplayedChannel 1"), "0");

    EXPECT_EQ(call("stopRender()"), "0");
    EXPECT_EQ(call("getRenderType()"), "0");
}

TEST_F(Scripting, ColoursVersionsAndAddressesCanBeAskedFor) {
    EXPECT_EQ(call("getBlackbodyColor 999"), "[nan,nan,nan]");
    EXPECT_EQ(call("getBlackbodyColor 99001"), "[nan,nan,nan]");
    for (const char* kelvin : {"1000", "6500", "99000"}) {
        script("c = TamrixRenderer.TamrixFp.getBlackbodyColor " + std::string(kelvin));
        const double brightest =
            std::max({std::stod(script("c.x")), std::stod(script("c.y")), std::stod(script("c.z"))});
        EXPECT_EQ(brightest, 1.) << kelvin;
    }
    EXPECT_EQ(call("getVersionBuildType()").front(), '"');
    EXPECT_NE(call("getVersionString()").find(", build timestamp: "), std::string::npos);
    EXPECT_EQ(call("getTamrixVersion()"), call("getVersionString()"));

    const MSTR file = scratchPath(u"slaves.txt");
    writeRealFile(WindowsStandin::realPath(file.data()), "10.0.0.10 (render1)\n# 10.0.0.5\n\nnode7\n");
    EXPECT_EQ(script("TamrixRenderer.TamrixFp.loadDrIpFile \"" + file.ToUTF8() + "\""), "0");
    EXPECT_EQ(script("r.dr_slaveAddresses"), "#(\"10.0.0.10\", \"# 10.0.0.5\", \"node7\")");
    EXPECT_EQ(script("r.dr_slaveResolvedNames"), "#(\"render1\", \"\", \"\")");
    EXPECT_EQ(call("loadDrIpFile \"C:\\\\no such file.txt\""), "1");
    EXPECT_EQ(call("getSlaveFrame()"), "0");
    EXPECT_EQ(call("getSlaveImageSize()"),
              "[" + std::to_string(ip->GetRendWidth()) + "," + std::to_string(ip->GetRendHeight()) + "]");
}

TEST_F(Scripting, SavingAllElementsWritesEachAndSaysWhenOneFails) {
    script("e = TGeometry_ZDepth elementName:\"Z:Depth\"; (maxOps.getCurRenderElementMgr()).addRenderElement e");
    render(R"(
        Sphere radius:30
        viewport.setCamera (Freecamera pos:[0,0,150]))");
    const MSTR shot = scratchPath(u"shot.exr");
    EXPECT_EQ(script("TamrixRenderer.TamrixFp.saveAllElements \"" + shot.ToUTF8() + "\""), "0");
    const std::string folder =
        WindowsStandin::realPath(shot.data()).substr(0, WindowsStandin::realPath(shot.data()).rfind('/'));
    EXPECT_FALSE(readRealFile(folder + "/shot.exr").empty());
    EXPECT_FALSE(readRealFile(folder + "/shot_Z_Depth.exr").empty()) << "the name escaped";
    EXPECT_EQ(call("saveAllElements \"C:\\no such folder\\shot.exr\""), "2");
}

TEST_F(Scripting, TheLightMixSetUpWindowCreatesOneGroupPerLight) {
    script(R"(Omnilight name:"Key"; Omnilight name:"Fill"; Box())");
    std::string summary;
    const When user(u"LightMix Setup", [&](const HWND window) {
        if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
            saveScreenshot(window, std::string(folder) + "/lightmixsetup.png");
        }
        auto* const dialog = Wx::findTopLevelWxWindowForNativeHandle(window);
        auto* const grouping = dynamic_cast<Wx::ComboBox*>(
            findChild(dialog, [](wxWindow* w) { return dynamic_cast<Wx::ComboBox*>(w) != nullptr; }));
        ASSERT_TRUE(grouping);
        grouping->selectId(2, true);
        summary = findChild(dialog, [](wxWindow* w) { return w->GetLabel().StartsWith("3 light"); }) ? "3" : "";
        click(
            HWND(Wx::getWindowNativeHandle(findChild(dialog, [](wxWindow* w) { return w->GetLabel() == "Create"; }))));
    });
    EXPECT_EQ(call("showLightMixSetupDialog()"), "0");
    EXPECT_EQ(summary, "3") << "two lights and the environment";
    IRenderElementMgr& manager = *ip->GetCurRenderElementMgr();
    std::vector<std::string> names;
    for (int i = 0; i < manager.NumRenderElements(); ++i) {
        names.push_back(MSTR(manager.GetRenderElement(i)->ElementName()).ToUTF8());
    }
    EXPECT_THAT(names, testing::ElementsAre("Interactive LightMix", "Environment", "Fill", "Key"));
}

TEST_F(Scripting, TheListerWindowShowsTheLightsAndWritesEditsIntoThem) {
    script(R"(TamrixLight name:"Key" intensity:3; TamrixLight name:"Fill"; Box())");
    wxGrid* const grid = showLister(1, "On");
    ASSERT_TRUE(grid);
    wxWindow* const window = wxGetTopLevelParent(grid);
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetCellValue(0, 0), "Key");
    EXPECT_EQ(grid->GetCellValue(0, 2), "3");
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        saveScreenshot(HWND(Wx::getWindowNativeHandle(window)), std::string(folder) + "/lister.png");
    }

    grid->SetCellValue(0, 2, "7.5");
    wxGridEvent edit(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, 0, 2);
    grid->ProcessWindowEvent(edit);
    EXPECT_FLOAT_EQ(node(u"Key").GetObjectRef()->GetParamBlock(0)->GetFloat(131), 7.5f);

    script(R"(delete (getNodeByName "Key"))");
    ASSERT_TRUE(pumpUntil([&] { return grid->GetNumberRows() == 1; }));
    EXPECT_EQ(grid->GetCellValue(0, 0), "Fill");
    window->Close(true);
}

TEST_F(Scripting, TheListerWindowReadsEachKindOfValueAndKeepsWhatItCannotRead) {
    script(R"(TamrixLight name:"Key" intensity:3)");
    wxGrid* const grid = showLister(1, "On");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->GetNumberRows(), 1);
    // Columns by their place: name, on, intensity, colour, temperature. In turn, so that each shows what the one
    // before left.
    const std::tuple<int, wxString, wxString> edits[] = {
        {2, "not a number", "3"}, {2, "0.25", "0.25"}, {3, "255 128 0", "255 128 0"},
        {3, "red", "255 128 0"},  {1, "", ""},         {1, "1", "1"},
        {4, "3200", "3200"},      {0, "Rim", "Rim"},
    };
    for (const auto& [column, typed, shown] : edits) {
        grid->SetCellValue(0, column, typed);
        wxGridEvent edit(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, 0, column);
        grid->ProcessWindowEvent(edit);
        EXPECT_EQ(grid->GetCellValue(0, column), shown) << grid->GetColLabelValue(column) << " " << typed;
    }
    EXPECT_FLOAT_EQ(node(u"Rim").GetObjectRef()->GetParamBlock(0)->GetFloat(LightParam::INTENSITY), 0.25f);
    wxGetTopLevelParent(grid)->Close(true);
}

TEST_F(Scripting, TheListersScatterTabShowsTheScattersAndWritesEditsIntoThem) {
    script(R"(TScatter name:"Grass" seed:5; TScatter name:"Rocks"; TamrixLight name:"Key")");
    wxGrid* const grid = showLister(2, "Enable");
    ASSERT_TRUE(grid);
    wxWindow* const window = wxGetTopLevelParent(grid);
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetCellValue(0, 0), "Grass");
    int seedColumn = 0;
    while (seedColumn < grid->GetNumberCols() && grid->GetColLabelValue(seedColumn) != "Seed") {
        ++seedColumn;
    }
    ASSERT_LT(seedColumn, grid->GetNumberCols());
    EXPECT_EQ(grid->GetCellValue(0, seedColumn), "5");
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        saveScreenshot(HWND(Wx::getWindowNativeHandle(window)), std::string(folder) + "/lister-scatter.png");
    }

    grid->SetCellValue(0, seedColumn, "42");
    wxGridEvent edit(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, 0, seedColumn);
    grid->ProcessWindowEvent(edit);
    EXPECT_EQ(node(u"Grass").GetObjectRef()->GetParamBlock(0)->GetInt(202), 42);

    script(R"(delete (getNodeByName "Grass"))");
    ASSERT_TRUE(pumpUntil([&] { return grid->GetNumberRows() == 1; }));
    EXPECT_EQ(grid->GetCellValue(0, 0), "Rocks");
    window->Close(true);
}

} // namespace
} // namespace Testing
