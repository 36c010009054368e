#pragma once

// What changes in the host without a message to any object, and so has to be looked at and compared.

#include "tamrixlib/utility/optional.h"
#include "tamrixmaxshared/views.h"

#include <engine/excludednodes.h>

class Texmap;

namespace Tamrix {

class ICameraMod;

struct ViewSnapshot {
    ViewParams params;
    /// Null for a view without a camera.
    INode* camera = nullptr;
    /// Only ever compared: it may have been deleted since.
    const ICameraMod* cameraMod = nullptr;
    Optional<Utils::SafeFrameRect> safeFrame;
    RECT region{};
    RECT blowup{};
};

/// Of the active viewport.
ViewSnapshot takeViewSnapshot();
/// Rounding errors in the view's transform and lens do not count, nor do its clipping distances.
bool sameView(const ViewSnapshot& a, const ViewSnapshot& b);

/// The nodes that the camera lets be seen now: all of them unless it is one of ours and has a list.
ExcludedNodes cameraVisibilityOverride(INode* camera);

struct EnvironmentSnapshot {
    Point3 background;
    bool useMap = false;
    Texmap* map = nullptr;

    bool operator==(const EnvironmentSnapshot&) const = default;
};

EnvironmentSnapshot takeEnvironmentSnapshot(TimeValue t);

struct RenderOptionFlags {
    bool renderHidden = false;
    bool displacement = false;
    bool atmospherics = false;

    bool operator==(const RenderOptionFlags&) const = default;
};

/// While the render-setup dialog is open, these are its check boxes, which the scene may not have taken over yet.
RenderOptionFlags readRenderOptionFlags();

} // namespace Tamrix
