#include "tamrixlib/platform/registry.h"
#include "tamrixmaxshared/contract/wiretex.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/selection.h"
#include "tamrixmaxutils/materiallibrary/materialtools.h"
#include "tamrixmaxutils/materiallibrary/plugin.h"
#include "tamrixmaxutils/scene/materialtree.h"
#include "tests/support/common/folders.h"
#include "tests/support/gui/pump.h"
#include "tests/support/gui/screen.h"
#include "tests/support/render/rendertest.h"

#include <host/interface.h>
#include <host/material.h>
#include <host/materiallibrary.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <windows/desktoprecords.h>
#include <wx/listctrl.h>
#include <wx/window.h>

#include <filesystem>
#include <fstream>

using namespace Tamrix;
using namespace Tamrix::MaterialLibrary;

namespace Testing {
namespace {

namespace Registry = WinApi::Registry;

const std::u16string RETRIEVAL_FAILED = u"\nHence, the material instance cannot be retrieved.";

/// An installed library of two materials, "Brick 01" (id "brick", with a wire map 20 mm wide) and "Oak" (id "oak"),
/// whose index also lists an entry that the file lacks and one that is a map. Spheres A and B are selected, C is not.
class LibraryPlugin : public RenderTest {
protected:
    LibraryPlugin() : folder(newScratchFolder()) {
        Registry::createKey(u"HKEY_CURRENT_USER/Software/Tamrix");
        Registry::createKey(Paths::REGISTRY_KEY)->setValue(u"Path", String::fromUtf8(folder.c_str()));
        std::filesystem::create_directories(folder + "/Local");
        script("holder = Sphere name:\"Holder\"; environmentMap = Checker name:\"Map only\"");
        MtlBaseLib file;
        for (const auto& [expression, id] : {std::pair{"TamrixMtl name:\"Brick 01\" texmapDiffuse:(TamrixWire "
                                                       "edgeWidthWorld:20)",
                                                       u"brick"},
                                             {"TamrixMtl name:\"Oak\"", u"oak"}}) {
            script(std::string("holder.material = ") + expression);
            ::Mtl* const material = node(u"Holder").GetMtl();
            IParamBlock2* const block = material->GetParamBlock(0);
            block->SetValue(Utils::getParamIdByName(block, u"materialLibraryId"), 0, id);
            file.Add(material);
        }
        file.Add(ip->GetEnvironmentMap());
        script("holder.material = undefined; environmentMap = undefined");
        EXPECT_TRUE(ip->SaveMaterialLib(toMstr(String::fromUtf8(resourceFile().c_str())), &file));
        std::ofstream(folder + "/Local/TamrixMaterials.xml")
            << R"(<materialLibrary><material id="brick" name="Brick 01"/><material id="oak" name="Oak"/>
                  <material id="ghost" name="Missing One"/><material id="map" name="Map only"/></materialLibrary>)";
        plugin.getLibrary().addLocalMaterials();

        script("a = Sphere name:\"A\"; b = Sphere name:\"B\"; c = Sphere name:\"C\" material:(Standardmaterial "
               "name:\"Brick 01\")");
        INode* const selected[] = {&node(u"A"), &node(u"B")};
        Utils::selectNodes(selected, Utils::SelectionAction::REPLACE);
        ip->SetQuietMode(FALSE);
    }

    std::string resourceFile() const { return folder + "/Local/TamrixMaterials.mat"; }
    std::vector<std::u16string> messages() {
        std::vector<std::u16string> texts;
        for (const auto& box : user.messageBoxes()) {
            EXPECT_EQ(std::u16string(box.caption.c_str()), u"Tamrix Material Library");
            texts.push_back(box.text.c_str());
        }
        return texts;
    }

    std::string folder;
    Plugin plugin;
    WindowsStandin::ScriptedUser user;
};

TEST_F(LibraryPlugin, AssignsOneRenamedRescaledCopyToTheSelection) {
    EXPECT_TRUE(isInstalled());
    plugin.assignToSelection(0);
    ::Mtl* const assigned = node(u"A").GetMtl();
    ASSERT_NE(assigned, nullptr);
    EXPECT_EQ(node(u"B").GetMtl(), assigned);
    EXPECT_EQ(fromMstr(node(u"C").GetMtl()->GetName()), String(u"Brick 01"));
    EXPECT_EQ(fromMstr(assigned->GetName()), String(u"Brick "));
    EXPECT_EQ(getMaterialLibraryId(assigned), String(u"brick"));
    EXPECT_TRUE(assigned->TestMtlFlag(MTL_TEX_DISPLAY_ENABLED));
    std::vector<float> widths;
    Utils::forEachMtlBase(assigned, [&](Texmap* map) {
        widths.push_back(map->GetParamBlock(0)->GetFloat(WireTexParam::EDGE_WIDTH_WORLD));
        return true;
    });
    EXPECT_EQ(widths, std::vector<float>{2.f});
    EXPECT_FALSE(ip->GetQuietMode());
    EXPECT_TRUE(messages().empty());

    plugin.assignToSelection(0);
    EXPECT_NE(node(u"A").GetMtl(), assigned) << "each retrieval is a new material";
    EXPECT_EQ(fromMstr(node(u"A").GetMtl()->GetName()), String(u"Brick 0"));
}

TEST_F(LibraryPlugin, SelectsTheUsersOfALibraryMaterialOrNothing) {
    plugin.assignToSelection(0);
    INode* const onlyC[] = {&node(u"C")};
    Utils::selectNodes(onlyC, Utils::SelectionAction::REPLACE);
    plugin.selectInScene(0);
    const Stack<INode*> users = Utils::getSelectedNodes();
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users[0], &node(u"A"));
    EXPECT_EQ(users[1], &node(u"B"));

    plugin.selectInScene(1);
    EXPECT_TRUE(Utils::getSelectedNodes().isEmpty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(LibraryPlugin, AFailedRetrievalSaysWhyAndLeavesTheSceneAlone) {
    plugin.assignToSelection(2);
    plugin.assignToSelection(3);
    plugin.selectInScene(2);
    EXPECT_EQ(
        messages(),
        (std::vector<std::u16string>{
            u"Local material resource file is corrupted. Material \"Missing One\" cannot be found." + RETRIEVAL_FAILED,
            u"Local material resource file is corrupted. Material \"Map only\" cannot be found." + RETRIEVAL_FAILED,
            u"Local material resource file is corrupted. Material \"Missing One\" cannot be found." + RETRIEVAL_FAILED,
        }));
    EXPECT_EQ(node(u"A").GetMtl(), nullptr);
    EXPECT_EQ(Utils::getSelectedNodes().size(), 2);
    EXPECT_FALSE(ip->GetQuietMode());

    std::filesystem::remove(resourceFile());
    EXPECT_FALSE(isInstalled());
    Plugin uninstalled;
    uninstalled.getLibrary().addLocalMaterials();
    uninstalled.assignToSelection(0);
    Registry::setValue(Paths::REGISTRY_KEY, u"Path", String(u""));
    uninstalled.selectInScene(0);
    const std::vector<std::u16string> all = messages();
    ASSERT_EQ(all.size(), 5u) << "one message for each failure";
    EXPECT_EQ(all[3], u"Local material resource file cannot be loaded." + RETRIEVAL_FAILED);
    EXPECT_EQ(all[4], u"The material library's folder in the registry is empty." + RETRIEVAL_FAILED);
    EXPECT_EQ(node(u"A").GetMtl(), nullptr);
    EXPECT_EQ(Utils::getSelectedNodes().size(), 2);
}

TEST_F(LibraryPlugin, AnEmptySelectionLoadsNothingAndSaysNothing) {
    Utils::selectNodes({}, Utils::SelectionAction::REPLACE);
    std::filesystem::remove(resourceFile());
    plugin.assignToSelection(0);
    EXPECT_TRUE(messages().empty());
}

int callInterface(const FunctionID id, std::optional<bool> show = {}) {
    FPInterface* const fp = GetInterface(GUP_CLASS_ID, MATERIAL_LIBRARY_CLASS_ID, MATERIAL_LIBRARY_FP_INTERFACE_ID);
    EXPECT_NE(fp, nullptr);
    FPParams params;
    if (show) {
        params = FPParams{FPValue(TYPE_BOOL, *show)};
    }
    FPValue result;
    EXPECT_EQ(fp->Invoke(id, result, &params), FPS_OK);
    return result.i;
}

TEST_F(LibraryPlugin, TheScriptInterfaceOpensTheBrowserOfTheRunningPlugin) {
    Plugin* const running = Plugin::getRunning();
    ASSERT_NE(running, nullptr) << "the host starts the plug-in";
    EXPECT_EQ(callInterface(0), 1);
    EXPECT_EQ(callInterface(1, false), 0);
    EXPECT_EQ(running->getBrowser(), nullptr) << "hiding makes no browser";

    EXPECT_EQ(callInterface(1, true), 0);
    ASSERT_NE(running->getBrowser(), nullptr);
    wxWindow* browser = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        browser = wxWindow::FindWindowByLabel("Tamrix Material Library");
        return browser && browser->IsShown();
    }));
    auto* const list = dynamic_cast<wxListCtrl*>(browser->GetChildren().front());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItemText(0), "Brick 01");
    EXPECT_EQ(list->GetItemText(3, 1), "0");
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        saveScreenshot(HWND(running->getBrowser()->getNativeHandle()), folder + std::string("/materiallibrary.png"));
    }
    EXPECT_EQ(callInterface(1, false), 0);
    EXPECT_FALSE(browser->IsShown());
    EXPECT_TRUE(messages().empty());
}

TEST_F(LibraryPlugin, ABrowserWhoseIndexFailsToLoadSaysSoAndStays) {
    std::ofstream(folder + "/Local/TamrixMaterials.xml") << "<materialLibrary><material name=\"No id\"/>";
    Plugin local;
    local.showBrowser(false);
    EXPECT_EQ(local.getBrowser(), nullptr);
    local.showBrowser(true);
    ASSERT_NE(local.getBrowser(), nullptr);
    const std::vector<std::u16string> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with(u"Material Library has failed to load.\nThe material index "));
    EXPECT_EQ(user.messageBoxes()[0].owner, HWND(local.getBrowser()->getNativeHandle()));
    local.showBrowser(false);
}

TEST_F(LibraryPlugin, TheScriptInterfaceRefusesAnUninstalledLibrary) {
    std::filesystem::remove(folder + "/Local/TamrixMaterials.xml");
    EXPECT_EQ(callInterface(0), 0);
    EXPECT_EQ(callInterface(1, true), 1);
    EXPECT_EQ(messages(), (std::vector<std::u16string>{
                              u"Material Library is not installed. You have to run Tamrix installer again to install "
                              u"it. Make sure that the library is selected for installation."}));
    wxWindow* const browser = wxWindow::FindWindowByLabel("Tamrix Material Library");
    EXPECT_TRUE(!browser || !browser->IsShown());
    FPInterface* const fp = GetInterface(GUP_CLASS_ID, MATERIAL_LIBRARY_CLASS_ID, MATERIAL_LIBRARY_FP_INTERFACE_ID);
    FPValue result;
    EXPECT_EQ(fp->Invoke(7, result), FPS_NO_SUCH_FUNCTION);

    ip->SetQuietMode(TRUE);
    EXPECT_EQ(callInterface(1, true), 1);
    EXPECT_EQ(messages().size(), 1u) << "nothing is shown while the host is quiet";
    ip->SetQuietMode(FALSE);
}

} // namespace
} // namespace Testing
