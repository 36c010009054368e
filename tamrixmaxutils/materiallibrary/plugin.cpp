#include "tamrixmaxutils/materiallibrary/plugin.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlibwx/messagedialog.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/selection.h"
#include "tamrixmaxshared/walks.h"
#include "tamrixmaxutils/materiallibrary/materialtools.h"

#include <host/interface.h>
#include <host/material.h>
#include <host/materiallibrary.h>
#include <host/node.h>
#include <host/references.h>

namespace Tamrix::MaterialLibrary {

namespace {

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

Plugin::Plugin() = default;

Plugin::~Plugin() {
    cache.reset();
}

HWND Plugin::messageOwner() const {
    return GetCOREInterface()->GetMAXHWnd();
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

} // namespace Tamrix::MaterialLibrary
