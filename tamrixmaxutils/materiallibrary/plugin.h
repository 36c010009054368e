#pragma once

// Brings materials of the engine's material library into the scene: each retrieval loads the library's own material
// file once, clones the entry, names it apart from the scene's materials and converts its lengths to scene units.

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/expected.h"

#include <engine/materiallibrary.h>
#include <windows/types.h>

class Mtl;
class MtlBaseLib;

namespace Tamrix::MaterialLibrary {

/// An error box titled "Tamrix Material Library" owned by the window; nothing while the host is quiet.
void showLibraryMessage(HWND owner, const String& text);

/// True when the library's material file and its index are both there. Never throws.
bool isInstalled();

class Plugin {
public:
    Plugin();
    ~Plugin();

    Library& getLibrary() { return library; }

    /// A new material for the scene, or the message that says why there is none. Leaves the host out of quiet mode.
    Expected<::Mtl*, String> getMaterial(int index);

    /// Gives every selected node one new copy of the material. Nothing happens without a selection.
    void assignToSelection(int index);

    /// Selects the nodes whose material or hair material came from that library material, in one "Select" step.
    void selectInScene(int index);

private:
    /// Owns the library's messages: the main window for now.
    HWND messageOwner() const;

    Library library;
    AutoPtr<MtlBaseLib> cache;
};

} // namespace Tamrix::MaterialLibrary
