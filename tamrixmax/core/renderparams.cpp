#include "tamrixmax/core/renderparams.h"

#include "tamrixmax/core/elementshandler.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/parsers/cameraparser/owncamera.h"
#include "tamrixmaxshared/exclusions.h"

#include <engine/propertydescriptor.h>

namespace Tamrix {
namespace {

/// Ranges do not bind keys, cameras or writes from code, and these values must be sane.
Property readInRange(const Abstract::Settings& settings, const PropertyId id) {
    return PropertyDescriptor::get(id)->clamp(settings.get(id));
}

/// Our camera has a shutter of its own. Other cameras and the modifier impose theirs through the settings.
CameraMotionBlur readShutter(const RenderParams& params) {
    const MaxSettings& settings = *params.settings;
    const float duration = 1.f / readInRange(settings, Prop::SHUTTER_SPEED).asFloat();
    ITamrixCamera* const camera = findTamrixCamera(params.cameraNode, params.time);
    if (!camera) {
        return {settings.getBool(Prop::MB_USE_CAMERA), settings.getBool(Prop::MB_USE_GEOMETRY), duration,
                readInRange(settings, Prop::MB_FRAME_OFFSET).asFloat()};
    }
    CameraMotionBlur shutter = camera->getMotionBlur(params.time);
    const float speed = PropertyDescriptor::get(Prop::SHUTTER_SPEED)->clamp(1.f / shutter.shutterDuration).asFloat();
    shutter.shutterDuration = findCameraMod(params.cameraNode) ? duration : 1.f / speed;
    shutter.shutterOffset = PropertyDescriptor::get(Prop::MB_FRAME_OFFSET)->clamp(shutter.shutterOffset).asFloat();
    return shutter;
}

RenderParams::MotionBlur readMotionBlur(const RenderParams& params, const CameraMotionBlur& shutter) {
    if (params.inMtlEdit) {
        return {};
    }
    const MaxSettings& settings = *params.settings;
    const bool camera = shutter.cameraMotionBlur;
    const bool geometry = shutter.geometryMotionBlur;
    if (camera || geometry) {
        return {camera, geometry, readInRange(settings, Prop::MB_SEGMENTS_TRANSFORM).asInt(),
                readInRange(settings, Prop::MB_SEGMENTS_GEOMETRY).asInt()};
    }
    if (!params.interactive && hasVelocityElement(params)) {
        return {true, true, 1, 1, true};
    }
    return {};
}

void updateShutter(RenderParams& params, const CameraMotionBlur& shutter) {
    const double shareAfterFrame = params.motionBlur.velocityOnly ? 1. : (shutter.shutterOffset + 1.) / 2.;
    params.shutterLength = shutter.shutterDuration;
    params.shutterOffset = shutter.shutterOffset;

    const double ticks = double(params.shutterLength) * TIME_TICKSPERSEC;
    params.shutterOpen = params.time - TimeValue(std::lround((1. - shareAfterFrame) * ticks));
    params.shutterClose = params.time + TimeValue(std::lround(shareAfterFrame * ticks));
}

RenderParams::MaterialOverride readMaterialOverride(const RenderParams& params) {
    const MaxSettings& settings = *params.settings;
    if (params.inMtlEdit || !settings.getBool(Prop::MTL_OVERRIDE_ENABLED)) {
        return {};
    }
    return {
        .material = settings.getMtl(RendererParam::MTL_OVERRIDE),
        .nodes = Utils::getExcludedNodes(settings.getPblock(), RendererParam::MTL_OVERRIDE_EXCLUDE,
                                         Prop::MTL_OVERRIDE_INCLUDE_MODE),
        .preserveDisplacement = settings.getBool(Prop::MTL_OVERRIDE_PRESERVE_DISPLACEMENT),
        .preserveLightMtl = settings.getBool(Prop::MTL_OVERRIDE_PRESERVE_LIGHT),
        .preservePortalMtl = settings.getBool(Prop::MTL_OVERRIDE_PRESERVE_PORTAL),
        .preserveUnsupportedMtl = settings.getBool(Prop::MTL_OVERRIDE_PRESERVE_UNSUPPORTED),
        .preserveGlassMtl = settings.getBool(Prop::MTL_OVERRIDE_PRESERVE_GLASS),
    };
}

void updateGlobalContext(const RenderParams& params) {
    MyRenderGlobalContext& context = params.globalContext;
    context.renderer = params.renderer;
    context.projType = params.view.projType;
    context.devWidth = params.outputSize.x;
    context.devHeight = params.outputSize.y;
    context.devAspect = params.inMtlEdit ? 1.f : GetCOREInterface()->GetRendApect();
    context.worldToCam = params.view.affineTM;
    context.camToWorld = Inverse(params.view.affineTM);
    context.nearRange = params.view.nearRange;
    context.farRange = params.view.farRange;
    context.inMtlEdit = params.inMtlEdit;
    context.time = params.time;
    context.envMap = params.environmentMap;
    context.pToneOp = params.exposureControl;
    context.SetRenderElementMgr(params.elementManager);
}

} // namespace

Point2 RenderParams::TamrixView::ViewToScreen(const Point3 point) {
    const float viewWidth =
        projType == PROJ_PARALLEL ? VIEW_DEFAULT_WIDTH * zoom : -point.z * 2.f * std::tan(fov / 2.f);
    const float pixelsPerUnit = viewWidth != 0.f ? screenW / viewWidth : 0.f;
    return {screenW / 2.f + point.x * pixelsPerUnit, screenH / 2.f - point.y * pixelsPerUnit};
}

void RenderParams::setHostParams(const RendParams& params) {
    const RendType type = params.rendType;
    selectedOnly = type == RENDTYPE_SELECT || type == RENDTYPE_REGION_SEL || type == RENDTYPE_CROP_SEL;
    renderType = type == RENDTYPE_REGION_SEL ? RENDTYPE_REGION : type == RENDTYPE_CROP_SEL ? RENDTYPE_REGIONCROP : type;
    renderHidden = params.rendHidden;
    hideFrozen = params.extraFlags & RENDER_HIDE_FROZEN;
    inMtlEdit = params.inMtlEdit;
    time = params.firstFrame;
    outputSize = fullSize = Pixel(params.width, params.height);
    region = {0, params.width, 0, params.height};
    environmentMap = params.envMap;
    exposureControl = params.pToneOp;
    elementManager = inMtlEdit ? nullptr : params.GetRenderElementMgr();
}

void RenderParams::setFrame(const TimeValue t, const Pixel size, const FrameRendParams& frame) {
    time = t;
    outputSize = size;
    if (renderType != RENDTYPE_REGIONCROP && renderType != RENDTYPE_BAKE_SEL_CROP) {
        fullSize = size;
    }
    const bool hasRegion = frame.regxmin < frame.regxmax && frame.regymin < frame.regymax;
    region = hasRegion ? Region{frame.regxmin, frame.regxmax, frame.regymin, frame.regymax}
                       : Region{0, fullSize.x, 0, fullSize.y};
    globalContext.globalLightLevel = frame.globalLightLevel;
}

void RenderParams::setView(INode* camera, const ViewParams& viewParams) {
    cameraNode = camera;
    view.worldToView = view.affineTM = viewParams.affineTM;
    view.projType = viewParams.projType;
    view.fov = viewParams.fov;
    view.zoom = viewParams.zoom;
    view.nearRange = viewParams.nearRange;
    view.farRange = viewParams.farRange;
}

void RenderParams::update() {
    settings->setRenderTime(time);
    interactive = settings->getBool(Prop::INTERACTIVE);
    const CameraMotionBlur shutter = readShutter(*this);
    motionBlur = readMotionBlur(*this, shutter);
    updateShutter(*this, shutter);

    mtlOverride = readMaterialOverride(*this);
    texmapFiltering = TexmapFiltering(readInRange(*settings, Prop::TEXMAP_FILTERING).asInt());
    cloneTexmaps = settings->getBool(Prop::CLONE_TEXMAPS);
    alphaAlwaysSolid = settings->getBool(Prop::ALPHA_ALWAYS_SOLID);

    view.screenW = float(fullSize.x);
    view.screenH = float(fullSize.y);
    updateGlobalContext(*this);
}

} // namespace Tamrix
