#pragma once

#include "tamrixlib/image/bucket.h"

#include <engine/camera.h>
#include <engine/excludednodes.h>

namespace Tamrix {

class IScene;
class MaxSettings;
struct RenderParams;

/// What the engine is told of the view, and what the view decides of the rest of the scene.
struct CameraParseResult {
    CameraData camera;

    /// Of a region render only, in the frame buffer's pixels, which count from the bottom.
    Optional<Bucket> region;

    /// The nodes that the camera lets be seen, when it has a say in that.
    Optional<ExcludedNodes> visibilityOverride;
};

/// Describes the camera or the view of a render to the engine. A camera may impose values on the settings, and a
/// texture bake tells the scene which nodes it sees. For the main thread.
CameraParseResult parseCamera(const RenderParams& params, MaxSettings& settings, IScene& scene);

// The three sources of a view. Each fills its share of a description that holds the renderer's own camera settings.

/// Answers the camera's visibility override.
Optional<ExcludedNodes> convertCamera(INode& node, const RenderParams& params, MaxSettings& settings,
                                      CameraData& camera);
void createViewCamera(const RenderParams& params, CameraData& camera);
void createBakeCamera(const RenderParams& params, CameraData& camera, IScene& scene);

} // namespace Tamrix
