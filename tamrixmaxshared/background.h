#pragma once

#include "tamrixlib/math/rgb.h"

#include <host/types.h>

class Texmap;

namespace Tamrix {

class IMaxSettings;

namespace Utils {

struct BackgroundSettings {
    /// The switch beside the map. The map may be there while it is off, and missing while it is on.
    bool useMap = false;
    Texmap* map = nullptr;
    Rgb color;

    Texmap* getActiveMap() const { return useMap ? map : nullptr; }
};

/// The renderer's own background or the host's environment, whichever the settings choose.
BackgroundSettings getBackgroundSettings(const IMaxSettings& settings, TimeValue t);

/// Whether ours is the active renderer, and uses its own background.
bool usesRendererBackground();

} // namespace Utils
} // namespace Tamrix
