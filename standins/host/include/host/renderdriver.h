#pragma once

// How the host runs its renderer: for Interface::QuickRender, scripts and the command line.

#include <host/bitmapinfo.h>
#include <host/render.h>

#include <optional>

class Mtl;
class ViewExp;

namespace HostStandin {

/// One frame to render: what is seen, how large, and where the picture goes.
struct RenderRequest {
    /// Null renders the active viewport.
    INode* camera = nullptr;
    TimeValue time = 0;
    int width = 640;
    int height = 480;
    RendType type = RENDTYPE_NORMAL;
    /// Render elements without a file of their own go beside this one, with "_" and their name added.
    std::optional<BitmapInfo> file{};
    /// Puts those elements into the OpenEXR file as layers instead.
    bool elementsAsLayers = false;
    /// One of a range of frames: the elements' own files get its number as four digits before their extensions.
    std::optional<int> frameOfRange{};
    /// Null renders into the last rendered image.
    Bitmap* target = nullptr;
    RendProgressCallback* progress = nullptr;
    /// Puts off the renderer's Close until closeRenderer, the next render or the end of the scene.
    bool keepOpen = false;
};

/// A request with the scene's render settings and the current time.
HOST_API RenderRequest sceneRenderRequest();

/// A scene without a renderer gets the first one that a plug-in offers. Throws HostError when there is none.
HOST_API Renderer& currentRenderer();

/// Renders one frame and saves it, also when it was stopped early. Throws HostError when the render or a save fails.
HOST_API Bitmap& render(const RenderRequest& request);

/// Does nothing unless a render has been kept open.
HOST_API void closeRenderer();

/// Renders a ball of `material` under the default lights, as the material editor does. Throws HostError.
HOST_API void renderMaterialPreview(Mtl& material, Bitmap& target);

/// Follows the renders that bring no callback of their own. Null removes it.
HOST_API void setDefaultProgress(RendProgressCallback* progress);

/// Throws HostError for a node that is no camera.
HOST_API ViewParams viewThrough(INode& camera, TimeValue t);
/// The view of a viewport, or of its camera when it looks through one.
HOST_API ViewParams viewOf(ViewExp& viewport, TimeValue t);

} // namespace HostStandin
