#pragma once

// The material library: a global utility of the scene-objects plug-in that the renderer's rollout and toolbar reach
// through its published interface.

#include <host/publishing.h>

namespace Tamrix {

inline constexpr Class_ID MATERIAL_LIBRARY_CLASS_ID(0x552e486e, 0x23a5460a);
inline constexpr Interface_ID MATERIAL_LIBRARY_FP_INTERFACE_ID(0x057A44DE, 0x62CE5EE5);

/// The functions of "MaterialLibraryFp".
struct MaterialLibraryFn {
    enum : FunctionID {
        IS_INSTALLED = 0,
        /// Takes whether to show the browser; answers 0 when done, 1 (after a message) when it is not installed.
        SHOW_BROWSER_IF_POSSIBLE = 1,
    };
};

/// Null when the scene-objects plug-in is not loaded.
inline FPInterface* findMaterialLibrary() {
    return GetInterface(GUP_CLASS_ID, MATERIAL_LIBRARY_CLASS_ID, MATERIAL_LIBRARY_FP_INTERFACE_ID);
}

} // namespace Tamrix
