// The renderer's own camera settings, and the part of the view that is rendered.

#include "tamrixmax/parsers/cameraparser/cameraparser.h"

#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tamrixmaxshared/bokeh.h"
#include "tamrixmaxshared/conversions.h"

#include <host/units.h>

namespace Tamrix {
namespace {

void applyAperture(const MaxSettings& settings, const TimeValue t, CameraData& camera) {
    switch (BokehShape(settings.get(Prop::DOF_BOKEH_SHAPE, t).asInt())) {
    case BokehShape::CIRCULAR:
        break;
    case BokehShape::BLADED:
        camera.bokehShape = BokehShape::BLADED;
        camera.bladeCount = settings.get(Prop::DOF_BOKEH_BLADES, t).asInt();
        camera.bladeRotation = settings.get(Prop::DOF_BOKEH_ROTATION, t).asFloat();
        break;
    case BokehShape::IMAGE: {
        debugPrint("Doing custom bokeh shape");
        const int size = settings.get(Prop::DOF_BOKEH_RESOLUTION, t).asInt();
        camera.bokehImage = Utils::createBokehShape(settings.getTexmap(RendererParam::DOF_BOKEH_TEXMAP), size, size, t);
        camera.bokehShape = camera.bokehImage.isEmpty() ? BokehShape::CIRCULAR : BokehShape::IMAGE;
        break;
    }
    default:
        TAMRIX_STOP();
    }
}

/// The host counts rows from the top, the engine from the bottom.
Bucket getFlippedRegion(const RenderParams& params) {
    const RenderParams::Region& region = params.region;
    return {{region.x0, params.fullSize.y - region.y1}, {region.x1, params.fullSize.y - region.y0}};
}

/// Scales the crop window vertically about the middle of the view. Panoramas span fixed angles, whatever their shape.
void stretchCropWindow(const float factor, CameraData& camera) {
    if (camera.projectionType == ProjectionType::PERSPECTIVE || camera.projectionType == ProjectionType::ORTHOGRAPHIC) {
        camera.cropMin.y = (camera.cropMin.y - 0.5f) * factor + 0.5f;
        camera.cropMax.y = (camera.cropMax.y - 0.5f) * factor + 0.5f;
    }
}

void cropToRegion(const RenderParams& params, CameraData& camera) {
    const Bucket region = getFlippedRegion(params);
    const Vector2 full(float(params.fullSize.x), float(params.fullSize.y));
    camera.cropMin = {float(region.min.x) / full.x, float(region.min.y) / full.y};
    camera.cropMax = {float(region.max.x) / full.x, float(region.max.y) / full.y};
    // The engine takes the whole view to have the shape of the output, which is that of the region.
    stretchCropWindow(full.y * (float(region.width()) / float(region.height())) / full.x, camera);
}

} // namespace

CameraParseResult parseCamera(const RenderParams& params, MaxSettings& settings, IScene& scene) {
    const TimeValue t = params.time;
    CameraParseResult result;
    CameraData& camera = result.camera;
    camera.filmWidth = settings.get(Prop::DOF_SENSOR_WIDTH, t).asFloat() / float(GetMasterScale(UNITS_MILLIMETERS));
    camera.dofEnabled = params.cameraNode && settings.get(Prop::DOF_USE, t).asBool();
    applyAperture(settings, t, camera);

    if (params.cameraNode) {
        result.visibilityOverride = convertCamera(*params.cameraNode, params, settings, camera);
    } else {
        createViewCamera(params, camera);
    }
    if (params.bakeNode) {
        createBakeCamera(params, camera, scene);
    }
    camera.imageAspect = float(params.outputSize.x) / float(params.outputSize.y);
    // Read last, since the camera may have imposed its own.
    camera.fNumber = settings.get(Prop::F_STOP, t).asFloat();

    switch (params.renderType) {
    case RENDTYPE_REGION:
        result.region = getFlippedRegion(params);
        break;
    case RENDTYPE_BLOWUP:
    case RENDTYPE_REGIONCROP:
    case RENDTYPE_BAKE_SEL_CROP:
        cropToRegion(params, camera);
        break;
    case RENDTYPE_NORMAL:
    case RENDTYPE_SELECT:
    case RENDTYPE_BAKE_SEL:
    case RENDTYPE_BAKE_ALL:
        break;
    default:
        TAMRIX_STOP();
    }
    stretchCropWindow(params.inMtlEdit ? 1.f : 1.f / GetCOREInterface()->GetRendApect(), camera);
    return result;
}

void createViewCamera(const RenderParams& params, CameraData& camera) {
    const RenderParams::TamrixView& view = params.view;
    switch (view.projType) {
    case PROJ_PERSPECTIVE:
        camera.createPerspective(toAffineTm(view.affineTM), view.fov);
        break;
    case PROJ_PARALLEL:
        camera.parallelView = true;
        camera.createOrtho(toAffineTm(view.affineTM), VIEW_DEFAULT_WIDTH * view.zoom);
        break;
    default:
        TAMRIX_STOP();
    }
}

} // namespace Tamrix
