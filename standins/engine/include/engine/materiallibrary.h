#pragma once

// The library of ready-made materials. It is installed in the folder that the string value "Path" of
// MaterialLibrary::Paths::REGISTRY_KEY names, or without that value in "Tamrix/MaterialLibrary" of the shared
// program-data folder. That folder holds "Assets" (the textures) and "Local/TamrixMaterials.mat",
// the host's material-library file, with its index "Local/TamrixMaterials.xml" beside it:
//
//     <materialLibrary>
//         <material id="brick-01" name="Brick 01" />
//     </materialLibrary>
//
// How often each material was used is kept in the registry below the same key, under "Usage".

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/platform/windowhandle.h"
#include "tamrixlib/utility/expected.h"
#include "tamrixlib/utility/function.h"

#include <engine/api.h>

#include <mutex>

namespace Tamrix::MaterialLibrary {

namespace Paths {

inline constexpr const char16_t* REGISTRY_KEY = u"HKEY_CURRENT_USER/Software/Tamrix/MaterialLibrary";

/// The library's folder of textures, or why it is not known.
TAMRIXCORE_API Expected<Io::Path, String> assetsDirectory();

/// The host's material-library file that holds the materials, or why it is not known.
TAMRIXCORE_API Expected<Io::Path, String> localResourceFile();

} // namespace Paths

struct MaterialEntry {
    String id;
    /// The name under which the resource file stores it.
    String name;
};

/// The materials of the library, by index from 0. Usable from the main thread.
class TAMRIXCORE_API Library {
public:
    Library() = default;

    /// May be called from any thread.
    void setOnErrorCallback(Function<void(const String&)> callback);

    /// Adds the materials of the local index, once each. Throws Exception when it cannot be read.
    void addLocalMaterials();

    int getMaterialCount() const { return int(entries.size()); }
    /// Throws Exception for an index out of range.
    const MaterialEntry& getMaterial(int index) const;
    String getMaterialName(int index) const { return getMaterial(index).name; }

    /// 0 for a material never used.
    int getMaterialUsageCount(int index) const;
    /// Stores the new count; a failure to store it goes to the error callback.
    void incrementMaterialUsageCount(int index);

private:
    void reportError(const String& text) const;

    Stack<MaterialEntry> entries;
    mutable std::mutex callbackMutex;
    Function<void(const String&)> onError;
};

/// The window that lists the library's materials with their usage counts. A right click on a material offers the
/// actions added here, and dragging one out calls the drag callback. Closing the window only hides it.
class TAMRIXCORE_API BrowserFrame {
public:
    /// The library must outlive the window.
    BrowserFrame(WindowHandle owner, Library& library);
    BrowserFrame(const BrowserFrame&) = delete;
    BrowserFrame& operator=(const BrowserFrame&) = delete;
    ~BrowserFrame();

    /// Showing lists the library's materials as they are now.
    void show(bool show);
    WindowHandle getNativeHandle() const;

    /// The actions take the library index of the material clicked, and appear in the order of adding.
    void addMaterialMenuAction(const String& label, Function<void(int)> action);
    /// Told the library index and the window where the drag starts.
    void setOnMaterialDragStartCallback(Function<void(int, WindowHandle)> callback);

    struct Impl;

private:
    AutoPtr<Impl> impl;
};

} // namespace Tamrix::MaterialLibrary
