#include "tamrixlib/platform/registry.h"
#include "tamrixmaxshared/contract/rayswitchmtl.h"
#include "tamrixmaxshared/contract/wiretex.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/selection.h"
#include "tamrixmaxutils/materiallibrary/dragdrop.h"
#include "tamrixmaxutils/materiallibrary/materialtools.h"
#include "tamrixmaxutils/materiallibrary/plugin.h"
#include "tamrixmaxutils/scene/materialtree.h"
#include "tests/support/common/folders.h"
#include "tests/support/gui/pump.h"
#include "tests/support/gui/screen.h"
#include "tests/support/gui/testframe.h"
#include "tests/support/gui/user.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/animatable.h>
#include <host/hold.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/materiallibrary.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/viewportdriver.h>
#include <windows/desktoprecords.h>
#include <windows/display.h>
#include <windows/toolkit.h>
#include <windows/window.h>
#include <wx/listctrl.h>
#include <wx/window.h>

#include <dlfcn.h>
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
    FPInterface* const fp = findMaterialLibrary();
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
    FPInterface* const fp = findMaterialLibrary();
    FPValue result;
    EXPECT_EQ(fp->Invoke(7, result), FPS_NO_SUCH_FUNCTION);

    ip->SetQuietMode(TRUE);
    EXPECT_EQ(callInterface(1, true), 1);
    EXPECT_EQ(messages().size(), 1u) << "nothing is shown while the host is quiet";
    ip->SetQuietMode(FALSE);
}

/// How deeply the toolkit's main loops are nested: the drag runs a loop of its own inside the one that began it.
int loopDepth() {
    static const auto depth = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "g_main_depth"));
    return depth();
}

class LibraryDrag : public LibraryPlugin {
protected:
    LibraryDrag() {
        plugin.showBrowser(true);
        browserWindow = HWND(plugin.getBrowser()->getNativeHandle());
        EXPECT_TRUE(pumpUntil([&] { return IsWindowVisible(browserWindow); }));
        list = dynamic_cast<wxListCtrl*>(wxFindWinFromHandle(browserWindow)->GetChildren().front());
        RECT browserArea;
        GetWindowRect(browserWindow, &browserArea);
        SetWindowPos(viewFrame.handle(), HWND_TOP, browserArea.right + 40, browserArea.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
        settle();
        RECT client;
        GetClientRect(viewFrame.handle(), &client);
        POINT origin{0, 0};
        ClientToScreen(viewFrame.handle(), &origin);
        HostStandin::placeViewport(ip->GetActiveViewExp(),
                                   {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
        script(
            "select #(); a.pos = [0, 0, 0]; b.pos = [0, 0, 10000]; c.pos = [0, 0, 20000]; holder.pos = [0, 0, 30000]");
    }

    ~LibraryDrag() override { plugin.showBrowser(false); }

    POINT itemCenter(const int item) const {
        wxRect place;
        list->GetItemRect(item, place);
        const wxPoint center = list->ClientToScreen(place.GetPosition() + wxPoint(40, place.height / 2));
        return {center.x, center.y};
    }

    /// Where the viewport shows a point of the world.
    POINT onScreen(const Point3& world) const {
        const IPoint2 pixel = HostStandin::pixelOf(ip->GetActiveViewExp(), world);
        POINT point{pixel.x, pixel.y};
        ClientToScreen(viewFrame.handle(), &point);
        return point;
    }

    /// Presses on the material's row, moves until the browser starts a drag, then lets go at `target`.
    void dragMaterial(const int item, const POINT target) {
        SCOPED_TRACE("drag to " + std::to_string(target.x) + "," + std::to_string(target.y));
        const POINT from = itemCenter(item);
        const int outerDepth = loopDepth();
        bool released = false;
        {
            const When user([&] { return loopDepth() > outerDepth + 1; },
                            [&] {
                                moveMouse({target.x - 5, target.y});
                                moveMouse(target);
                                releaseMouse();
                                released = true;
                            });
            // The list takes the third move with the button held for the start of a drag. A display that is busy
            // with other suites can lose the odd event, so the user moves on, and presses again, as a user would.
            constexpr int PRESSES = 3;
            constexpr int MOVES = 8;
            for (int press = 0; press < PRESSES && !released; ++press) {
                pressMouse(from);
                for (int step = 1; step <= MOVES && !released; ++step) {
                    moveMouse({from.x + 4 * step, from.y + 3 * step});
                }
                if (!released) {
                    releaseMouse();
                }
            }
            settle();
        }
        settle();
    }

    TestFrame viewFrame{320, 240};
    HWND browserWindow = nullptr;
    wxListCtrl* list = nullptr;
};

TEST_F(LibraryDrag, AMaterialDroppedOnANodeIsItsAndOneDroppedOnNothingIsFreed) {
    dragMaterial(0, onScreen({0, 0, 0}));
    ::Mtl* const dropped = node(u"A").GetMtl();
    ASSERT_NE(dropped, nullptr) << "the sphere under the mouse takes the material";
    EXPECT_EQ(getMaterialLibraryId(dropped), String(u"brick"));
    EXPECT_EQ(fromMstr(dropped->GetName()), String(u"Brick "));
    EXPECT_EQ(node(u"B").GetMtl(), nullptr);
    EXPECT_EQ(plugin.getLibrary().getMaterialUsageCount(0), 1);
    EXPECT_EQ(list->GetItemText(0, 1), "1") << "the browser shows the new count";
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(std::u16string(theHold.UndoNames().back().str()), u"Assign Material");
    theHold.Undo();
    EXPECT_EQ(node(u"A").GetMtl(), nullptr) << "the drop is one undo step";

    script("c.material = Standardmaterial name:\"Probe\"");
    const AnimHandle probe = Animatable::GetHandleByAnim(node(u"C").GetMtl());
    RECT frame;
    GetWindowRect(viewFrame.handle(), &frame);
    dragMaterial(1, {frame.left + 4, frame.bottom - 4});
    EXPECT_EQ(node(u"A").GetMtl(), nullptr);
    EXPECT_EQ(fromMstr(node(u"C").GetMtl()->GetName()), String(u"Probe"));
    EXPECT_EQ(plugin.getLibrary().getMaterialUsageCount(1), 0);
    for (AnimHandle handle = probe + 1; handle < probe + 200; ++handle) {
        EXPECT_EQ(dynamic_cast<MtlBase*>(Animatable::GetAnimByHandle(handle)), nullptr)
            << "a material that nothing took is deleted";
    }
}

TEST_F(LibraryDrag, AMaterialThatCannotBeRetrievedSaysSoOnceAndDropsNothing) {
    dragMaterial(2, onScreen({0, 0, 0}));
    EXPECT_EQ(messages(), (std::vector<std::u16string>{u"Local material resource file is corrupted. Material \"Missing "
                                                       u"One\" cannot be found." +
                                                       RETRIEVAL_FAILED}));
    EXPECT_EQ(user.messageBoxes()[0].owner, browserWindow);
    EXPECT_EQ(node(u"A").GetMtl(), nullptr);
}

TEST_F(LibraryDrag, TheHostGivesADraggedMaterialToTheMaterialButtonUnderThePoint) {
    script("holder.material = TamrixRaySwitchMtl()");
    ::Mtl& owner = *node(u"Holder").GetMtl();
    const Rollouts ui(owner);
    const Expected<::Mtl*, String> material = plugin.getMaterial(1);
    ASSERT_TRUE(material);
    MaterialDragDropManager manager(*material);
    const auto dropAt = [&](const HWND window) {
        POINT point = centerOf(window);
        ScreenToClient(browserWindow, &point);
        return MaxSDK::EndDragDrop(browserWindow, &manager, {0, 0}, MATERIAL_CLASS_ID, point.x, point.y, 0);
    };
    EXPECT_EQ(dropAt(ui.param(RaySwitchMtlParam::GI_MTL).window), 1);
    EXPECT_EQ(owner.GetParamBlock(0)->GetMtl(RaySwitchMtlParam::GI_MTL), *material) << "the slot shares it";
    EXPECT_EQ(std::u16string(theHold.UndoNames().back().str()), u"Parameter Change");
    EXPECT_EQ(dropAt(ui.param(RaySwitchMtlParam::GI_MTL).window), 1) << "the same material again";
    EXPECT_EQ(dropAt(browserWindow), 0) << "the browser is no drop target";
    EXPECT_EQ(owner.GetParamBlock(0)->GetMtl(RaySwitchMtlParam::REFLECT_MTL), nullptr);
}

} // namespace
} // namespace Testing
