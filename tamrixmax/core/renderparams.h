#pragma once

#include "tamrixlib/math/pixel.h"

#include <engine/excludednodes.h>
#include <host/defaultlight.h>
#include <host/render.h>

class Modifier;
class Mtl;

namespace Tamrix {

class ICore;
class MaxSettings;
class TamrixMax;

enum class TexmapFiltering { NONE = 0, ALL_BUT_OPACITY = 1, ALL = 2 };

/// What the host's maps, materials and lights learn of the render.
class MyRenderGlobalContext : public RenderGlobalContext {};

/// Everything that describes one render. The render driver fills it; whoever translates the scene only reads it.
/// It stays at its address for as long as the engine's scene may refer to it.
struct RenderParams {
    class TamrixView : public View {
    public:
        float zoom = 1.f;
        float nearRange = 0.f;
        float farRange = 0.f;

        Point2 ViewToScreen(Point3 point) override;
    };

    struct MotionBlur {
        bool useCamera = false;
        bool useGeometry = false;
        /// Both are -1 when neither kind is on.
        int transformSegments = -1;
        int geometrySegments = -1;
        /// Nobody asked for blur: the motion is sampled only for a velocity element.
        bool velocityOnly = false;

        bool operator==(const MotionBlur&) const = default;
    };

    struct MaterialOverride {
        /// Null while it is off, and in material previews.
        ::Mtl* material = nullptr;
        /// The nodes that pass are overridden.
        ExcludedNodes nodes;
        bool preserveDisplacement = false;
        bool preserveLightMtl = false;
        bool preservePortalMtl = false;
        bool preserveUnsupportedMtl = false;
        bool preserveGlassMtl = false;
    };

    /// Pixels of the full image from its top left, the maxima outside.
    struct Region {
        int x0 = 0;
        int x1 = 0;
        int y0 = 0;
        int y1 = 0;
    };

    TamrixMax* renderer = nullptr;
    /// The engine instance that renders, and its settings: those of the previews when `inMtlEdit` is set.
    ICore* core = nullptr;
    MaxSettings* settings = nullptr;

    /// The frame's time, at which every parameter is read.
    TimeValue time = 0;
    TimeValue shutterOpen = 0;
    TimeValue shutterClose = 0;
    /// In seconds.
    float shutterLength = 0.f;
    /// From -1, where the shutter closes at the frame's time, to 1, where it opens then.
    float shutterOffset = 0.f;
    MotionBlur motionBlur;

    INode* sceneRoot = nullptr;
    /// Never RENDTYPE_REGION_SEL or RENDTYPE_CROP_SEL: those are a region or a crop with `selectedOnly`.
    RendType renderType = RENDTYPE_NORMAL;
    bool selectedOnly = false;
    bool renderHidden = false;
    bool hideFrozen = false;
    bool inMtlEdit = false;
    bool interactive = false;
    /// The scene is written to "system.sceneExportPath" and not rendered.
    bool exportOnly = false;
    bool fullParseNeeded = true;

    /// Of the picture that comes out, which for a crop is only a part of the full image.
    Pixel outputSize;
    Pixel fullSize;
    Region region;

    /// Null for a view without a camera.
    INode* cameraNode = nullptr;
    // The host takes these two by reference, though it does not change them.
    mutable TamrixView view;
    mutable MyRenderGlobalContext globalContext;
    ToneOperator* exposureControl = nullptr;

    /// Null unless a texture is baked.
    INode* bakeNode = nullptr;
    Modifier* bakeProjection = nullptr;

    MaterialOverride mtlOverride;
    TexmapFiltering texmapFiltering = TexmapFiltering::ALL_BUT_OPACITY;
    bool cloneTexmaps = true;
    bool alphaAlwaysSolid = false;

    /// The host's, when it is switched on.
    Texmap* environmentMap = nullptr;
    Stack<DefaultLight> defaultLights;
    /// Null when there are no render elements to compute.
    IRenderElementMgr* elementManager = nullptr;

    Interval getShutterInterval() const { return {shutterOpen, shutterClose}; }

    // For the render driver.

    /// Takes over what the host gives for a whole render, and for one of its frames.
    void setHostParams(const RendParams& params);
    void setFrame(TimeValue t, Pixel size, const FrameRendParams& frame);
    void setView(INode* camera, const ViewParams& viewParams);

    /// Brings all that follows from the settings, the time and the view up to date.
    void update();
};

} // namespace Tamrix
