#include "tamrixmaxutils/materiallibrary/plugin.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/thread/mainthread.h"
#include "tamrixlibwx/messagedialog.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/hoststate.h"
#include "tamrixmaxshared/selection.h"
#include "tamrixmaxshared/walks.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/materiallibrary/dragdrop.h"
#include "tamrixmaxutils/materiallibrary/materialtools.h"

#include <host/assets.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/materiallibrary.h>
#include <host/node.h>
#include <host/references.h>

namespace Tamrix::MaterialLibrary {

namespace {

Plugin* running = nullptr;

RegisteredClassDesc<Plugin> pluginClass(MATERIAL_LIBRARY_CLASS_ID, GUP_CLASS_ID, u"TamrixMaterialLibrary");

FpImplementation fpImplementation(&pluginClass);

using Utils::mainWindow;

/// Quiet for as long as it lives, and never quiet after it.
class QuietMode {
public:
    QuietMode() { GetCOREInterface()->SetQuietMode(TRUE); }
    ~QuietMode() { GetCOREInterface()->SetQuietMode(FALSE); }
    QuietMode(const QuietMode&) = delete;
    QuietMode& operator=(const QuietMode&) = delete;
};

Io::Path requireResourceFile() {
    const Expected<Io::Path, String> file = Paths::localResourceFile();
    if (!file) {
        throw Exception(file.error());
    }
    return *file;
}

} // namespace

void showLibraryMessage(const HWND owner, const String& text) {
    if (GetCOREInterface()->GetQuietMode()) {
        return;
    }
    Wx::showMessageDialog(owner, u"Tamrix Material Library", text, Wx::MessageDialogIcon::Error,
                          Wx::MessageDialogButton::OK);
}

bool isInstalled() {
    try {
        const Expected<Io::Path, String> file = Paths::localResourceFile();
        return file && Io::fileExists(*file) && Io::fileExists(Io::changeExtension(*file, u"xml"));
    } catch (const Exception&) {
        return false;
    }
}

Plugin::Plugin(ClassDesc*) {}

Plugin::~Plugin() {
    cache.reset();
    browser.reset();
    if (running == this) {
        running = nullptr;
    }
}

Plugin* Plugin::getRunning() {
    return running;
}

DWORD Plugin::Start() {
    try {
        const Expected<Io::Path, String> assets = Paths::assetsDirectory();
        if (!assets) {
            throw Exception(assets.error());
        }
        if (Io::dirExists(*assets)) {
            IPathConfigMgr::GetPathConfigMgr()->AddSessionAssetDir(toMstr(assets->nativeStr()),
                                                                   MaxSDK::AssetManagement::kBitmapAsset, FALSE);
        }
        library.setOnErrorCallback([this](const String& text) { onLibraryError(text); });
        running = this;
        return GUPRESULT_KEEP;
    } catch (const std::exception& failure) {
        showLibraryMessage(mainWindow(), u"The Material Library cannot be properly initialized. This is probably "
                                         u"because of corrupted Windows registry. Please, contact Tamrix Renderer "
                                         u"Helpdesk with the following information: " +
                                             String::fromUtf8(failure.what()));
        return GUPRESULT_NOKEEP;
    }
}

void Plugin::Stop() {
    browser.reset();
    if (running == this) {
        running = nullptr;
    }
}

void Plugin::onLibraryError(const String& text) {
    const String copy = text;
    Utils::executeInMainThread([this, copy] { showLibraryMessage(messageOwner(), copy); });
}

HWND Plugin::messageOwner() const {
    return browser ? HWND(browser->getNativeHandle()) : mainWindow();
}

void Plugin::showBrowser(const bool show) {
    if (show && !browser) {
        browser = makeAuto<BrowserFrame>(mainWindow(), library);
        browser->setOnMaterialDragStartCallback(
            [this](const int index, const WindowHandle window) { startMaterialDrag(index, HWND(window)); });
        browser->addMaterialMenuAction(u"Assign to selected objects",
                                       [this](const int index) { assignToSelection(index); });
        browser->addMaterialMenuAction(u"Select in scene", [this](const int index) { selectInScene(index); });
        try {
            library.addLocalMaterials();
        } catch (const Exception& failure) {
            showLibraryMessage(messageOwner(), u"Material Library has failed to load.\n" + failure.getMessage());
        }
    }
    if (browser) {
        browser->show(show);
    }
}

Expected<::Mtl*, String> Plugin::getMaterial(const int index) {
    const QuietMode quiet;
    try {
        const Io::Path file = requireResourceFile();
        if (!cache) {
            AutoPtr<MtlBaseLib> loaded(new MtlBaseLib);
            if (!GetCOREInterface()->LoadMaterialLib(toMstr(file.nativeStr()), loaded.get())) {
                throw Exception(u"Local material resource file cannot be loaded.");
            }
            cache = std::move(loaded);
        }
        const String name = library.getMaterialName(index);
        const int found = cache->FindMtlByName(toMstr(name));
        auto* const entry = found < 0 ? nullptr : dynamic_cast<::Mtl*>((*cache)[found]);
        if (!entry) {
            throw Exception(u"Local material resource file is corrupted. Material \"" + name + u"\" cannot be found.");
        }
        auto* const material = static_cast<::Mtl*>(CloneRefHierarchy(entry));
        makeUniqueMaterialName(material);
        rescaleToSceneUnits(material);
        material->SetMtlFlag(MTL_TEX_DISPLAY_ENABLED);
        return material;
    } catch (const Exception& failure) {
        return makeUnexpected(String::fromUtf8(failure.what()) +
                              u"\nHence, the material instance cannot be retrieved.");
    }
}

void Plugin::assignToSelection(const int index) {
    const Stack<INode*> selected = Utils::getSelectedNodes();
    if (selected.isEmpty()) {
        return;
    }
    const Expected<::Mtl*, String> material = getMaterial(index);
    if (!material) {
        showLibraryMessage(messageOwner(), material.error());
        return;
    }
    for (INode* const node : selected.view()) {
        node->SetMtl(*material);
    }
    GetCOREInterface()->RedrawViews(GetCOREInterface()->GetTime(), REDRAW_NORMAL);
}

void Plugin::selectInScene(const int index) {
    const Expected<::Mtl*, String> material = getMaterial(index);
    if (!material) {
        showLibraryMessage(messageOwner(), material.error());
        return;
    }
    const String id = getMaterialLibraryId(*material);
    (*material)->DeleteThis();
    Stack<INode*> users;
    Utils::forEachNode(GetCOREInterface()->GetRootNode(), [&](INode* const node) {
        if (hasMaterialLibraryId(node->GetMtl(), id) || hasMaterialLibraryId(getHairMaterial(node), id)) {
            users.push(node);
        }
        return true;
    });
    Utils::selectNodes(users.view(), Utils::SelectionAction::REPLACE);
}

void Plugin::startMaterialDrag(const int index, const HWND browserWindow) {
    const DragPoints points = trackDrag(browserWindow);
    const Expected<::Mtl*, String> material = getMaterial(index);
    if (!material) {
        showLibraryMessage(messageOwner(), material.error());
        return;
    }
    MaterialDragDropManager manager(*material);
    const bool dropped = MaxSDK::EndDragDrop(browserWindow, &manager, points.start, MATERIAL_CLASS_ID, points.end.x,
                                             points.end.y, 0) == 1;
    // The host shares a dropped material with its target, so only one that nothing took is ours to delete.
    if (dropped) {
        library.incrementMaterialUsageCount(index);
    } else {
        (*material)->DeleteThis();
    }
}

FpImplementation::FpImplementation(ClassDesc* const owner)
    : FpInterface(MATERIAL_LIBRARY_FP_INTERFACE_ID, u"MaterialLibraryFp",
                  u"Tamrix Material Library function publishing", owner, 0,
                  {
                      {MaterialLibraryFn::IS_INSTALLED,
                       u"isInstalled",
                       u"Tells if Tamrix Material Library is installed",
                       TYPE_BOOL,
                       {}},
                      {MaterialLibraryFn::SHOW_BROWSER_IF_POSSIBLE,
                       u"showBrowserIfPossible",
                       u"Open Tamrix Material Library browser, if it is possible",
                       TYPE_INT,
                       {{u"show", TYPE_BOOL, u"Show flag"}}},
                  }) {}

bool FpImplementation::isInstalled() {
    return MaterialLibrary::isInstalled();
}

int FpImplementation::showBrowserIfPossible(const bool show) {
    Plugin* const plugin = Plugin::getRunning();
    if (!plugin || !isInstalled()) {
        showLibraryMessage(mainWindow(),
                           u"Material Library is not installed. You have to run Tamrix installer again to "
                           u"install it. Make sure that the library is selected for installation.");
        return 1;
    }
    plugin->showBrowser(show);
    return 0;
}

FPStatus FpImplementation::_dispatch_fn(const FunctionID id, TimeValue, FPValue& result, FPParams* const params) {
    switch (id) {
    case MaterialLibraryFn::IS_INSTALLED:
        result.Load(TYPE_BOOL, isInstalled());
        return FPS_OK;
    case MaterialLibraryFn::SHOW_BROWSER_IF_POSSIBLE:
        result.Load(TYPE_INT, showBrowserIfPossible(params->params[0].i != 0));
        return FPS_OK;
    default:
        return FPS_NO_SUCH_FUNCTION;
    }
}

} // namespace Tamrix::MaterialLibrary
