#pragma once

namespace Tamrix {

/// The codes of the reports that the render driver and the settings make.
struct DriverCode {
    enum : int {
        UNFILTERED_SHADING_ELEMENT = 13,
        MISSING_ASSETS = 37,
        RENDER_FAILED = 100,
        DAMAGED_SETTINGS_FILE = 101,
        SETTINGS_NOT_SAVED = 102,
        BAD_STRING_OPTIONS = 103,
        LOW_MEMORY = 104,
        AUTOSAVE_FAILED = 105,
        OVERLAPPING_LIGHT_GROUPS = 106,
        UNUSUAL_GAMMA = 107,
        ENDLESS_NETWORK_RENDER = 108,
        UNCOMPUTED_ELEMENT = 109,
        SCENE_NOT_EXPORTED = 110,
        SCENE_EXPORTED_IN_PART = 111,
    };
};

} // namespace Tamrix
