#pragma once

// Viewports, as seen by a renderer.

#include "tamrixlib/math/pixel.h"
#include "tamrixlib/math/vector2.h"
#include "tamrixlib/utility/optional.h"

#include <host/types.h>
#include <host/view.h>

class INode;
class ViewExp;

namespace Tamrix::Utils {

/// Shrinks one side so that the size has the shape of the host's render output. No side gets smaller than 1.
Pixel fitToRenderAspect(Pixel size);

/// In pixels of a viewport, from its top left corner.
struct SafeFrameRect {
    Vector2 min;
    Vector2 max;

    bool operator==(const SafeFrameRect&) const = default;
};

/// Where the render output lies in the viewport; nothing unless the viewport shows its safe frame.
Optional<SafeFrameRect> getSafeFrameRect(ViewExp* view);

/// The view at the current time. `camera` receives the node that it looks through, or null.
ViewParams makeViewParams(ViewExp* view, INode*& camera);

/// A new camera of ours that shows what the viewport shows, and through which the viewport then looks. Null when the
/// scene-objects plug-in is not loaded.
INode* createCameraFromView(ViewExp& view, TimeValue t);

} // namespace Tamrix::Utils
