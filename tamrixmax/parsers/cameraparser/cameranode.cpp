// The view through a camera node.

#include "tamrixmax/core/reports.h"
#include "tamrixmax/parsers/cameraparser/cameraparser.h"
#include "tamrixmax/parsers/cameraparser/owncamera.h"
#include "tamrixmax/parsers/cameraparser/physicalcamera.h"
#include "tamrixmax/parsers/shutter.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/wrappers.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/physicalcamera.h>

namespace Tamrix {
namespace {

constexpr int MULTI_PASS_CODE = 26;
constexpr int CUBEMAP_ASPECT_CODE = 48;

/// Its clipping planes are for the viewports only.
constexpr Class_ID UNCLIPPED_CAMERA_CLASS(0x12D04F5B, 0x493178FB);

/// The parent of a left, a right and a centre camera.
constexpr Class_ID STEREO_RIG_CLASS(0x00828908, 0);
constexpr int STEREO_RIG_CAMERAS = 3;

constexpr int CUBE_FACES = 6;

/// The panoramas do not use it.
constexpr float PANORAMA_WIDTH = 100.f;

/// The far clipping plane stays at least this far behind the near one, in scene units and as a ratio of distances.
constexpr float LEAST_CLIP_DEPTH = 1e-4f;
constexpr float LEAST_FAR_TO_NEAR_RATIO = 1.0001f;

/// Fills the transform, the field of view and the focus distance.
void sampleCamera(INode& node, CameraObject& object, Interval validity, const RenderParams& params,
                  CameraData& camera) {
    camera.transform = toAffineTm(Inverse(node.GetObjTMAfterWSM(params.time, &validity)));
    const bool sampled = params.motionBlur.useCamera && changesDuringShutter(params, validity);
    const int segments = sampled ? std::max(params.motionBlur.transformSegments, 0) : 0;
    camera.transform.setSegmentCount(segments);
    camera.fieldOfView.setSegmentCount(segments);
    camera.focusDistance.setSegmentCount(segments);
    for (int sample = 0; sample <= segments; ++sample) {
        const TimeValue t = getSampleTime(params, sample, segments);
        if (t != params.time) {
            camera.transform[sample] = toAffineTm(Inverse(node.GetObjTMAfterWSM(t)));
        }
        camera.fieldOfView[sample] = object.GetFOV(t);
        camera.focusDistance[sample] = object.GetTDist(t);
    }
}

/// The field of view that goes with the transform of a camera whose lens is shifted.
void sampleShiftedFov(CameraObject& object, const RenderParams& params, CameraData& camera) {
    const int segments = camera.fieldOfView.getSegmentCount();
    for (int sample = 0; sample <= segments; ++sample) {
        CameraState state;
        object.EvalCameraState(getSampleTime(params, sample, segments), IgnoredValidity(), &state);
        camera.fieldOfView[sample] = state.fov;
    }
}

void applyClipping(CameraObject& object, const TimeValue t, CameraData& camera) {
    if (object.GetManualClip() && object.ClassID() != UNCLIPPED_CAMERA_CLASS) {
        const float near = std::max(0.f, object.GetClipDist(t, CAM_HITHER_CLIP));
        camera.clipNear = near;
        camera.clipFar =
            std::max({object.GetClipDist(t, CAM_YON_CLIP), near + LEAST_CLIP_DEPTH, near * LEAST_FAR_TO_NEAR_RATIO});
    }
}

void applyStereoRig(const INode& node, const TimeValue t, CameraData& camera) {
    const INode* rig = node.GetParentNode();
    ::Object* rigObject = rig ? rig->GetObjectRef() : nullptr;
    if (!rigObject || rigObject->ClassID() != STEREO_RIG_CLASS || rig->NumberOfChildren() != STEREO_RIG_CAMERAS) {
        return;
    }
    const Matrix3 firstEye = rig->GetChildNode(0)->GetObjTMAfterWSM(t);
    const Point3 baseline = firstEye.GetTrans() - rig->GetChildNode(1)->GetObjTMAfterWSM(t).GetTrans();
    const float cosine = std::min(std::abs(DotProd(Normalize(firstEye.GetRow(2)), Normalize(baseline))), 1.f);
    camera.vrEnabled = true;
    camera.eyeSeparation = Length(baseline);
    camera.convergenceDistance =
        cosine > 0.f ? 0.5f * camera.eyeSeparation * std::sqrt(1.f - sqr(cosine)) / cosine : INFINITE_FLOAT;
}

void checkCubemapAspect(const RenderParams& params, const CameraData& camera) {
    const int faces = camera.vrEnabled ? 2 * CUBE_FACES : CUBE_FACES;
    const bool showsPart = params.renderType == RENDTYPE_BLOWUP || params.renderType == RENDTYPE_REGIONCROP;
    if (params.outputSize.x == faces * params.outputSize.y || showsPart || params.interactive) {
        return;
    }
    const auto correct = [faces, height = params.outputSize.x / faces] {
        Interface& host = *GetCOREInterface();
        host.AbortRender();
        host.SetRendWidth(height * faces);
        host.SetRendHeight(height);
        return true;
    };
    reportWarning(CUBEMAP_ASPECT_CODE,
                  u"Cubemap camera is designed for images with aspect ratio 6x1 (12x1 in case of VR camera). Different "
                  u"aspect ratio might product blurry images and artifacts on seams between faces.",
                  LabelledAction{u"Cancel render and set correct aspect ratio", correct});
}

void createProjection(CameraObject& object, const RenderParams& params, CameraData& camera) {
    const ProjectionType projection = camera.projectionType;
    switch (projection) {
    case ProjectionType::ORTHOGRAPHIC:
        camera.parallelView = false;
        camera.createOrtho(camera.transform,
                           2.f * std::tan(object.GetFOV(params.time) / 2.f) * object.GetTDist(params.time));
        break;
    case ProjectionType::PERSPECTIVE:
        camera.createPerspective(camera.transform, camera.fieldOfView);
        break;
    case ProjectionType::CUBEMAP:
        checkCubemapAspect(params, camera);
        [[fallthrough]];
    case ProjectionType::SPHERICAL:
    case ProjectionType::CYLINDRICAL:
        camera.createOrtho(camera.transform, PANORAMA_WIDTH);
        camera.projectionType = projection;
        break;
    default:
        TAMRIX_STOP();
    }
}

} // namespace

Optional<ExcludedNodes> convertCamera(INode& node, const RenderParams& params, MaxSettings& settings,
                                      CameraData& camera) {
    const TimeValue t = params.time;
    // The host does not notice when the source of an XRef changes.
    if (Utils::isXRefObject(&node)) {
        node.InvalidateWS();
        node.InvalidateTM();
    }
    auto* object = dynamic_cast<CameraObject*>(node.EvalWorldState(t).obj);
    TAMRIX_CHECK(object);
    object->UpdateTargDistance(t, &node);

    ICameraMod* const modifier = findCameraMod(&node);
    const Interval validity = object->ObjectValidity(t) & (modifier ? modifier->getValidity(t) : FOREVER);
    sampleCamera(node, *object, validity, params, camera);
    applyClipping(*object, t, camera);
    camera.projectionType = object->IsOrtho() ? ProjectionType::ORTHOGRAPHIC : ProjectionType::PERSPECTIVE;
    if (object->GetMultiPassEffectEnabled(t)) {
        reportNodeError(&node, MULTI_PASS_CODE,
                        u"Multi-Pass Effect is enabled in the currently rendered camera. This is not supported by "
                        u"Tamrix and will cause random behavior.",
                        u"Select camera");
    }

    Optional<ExcludedNodes> visibilityOverride;
    auto* unwrapped = Utils::unwrapScriptedCamera(object);
    if (auto* ours = dynamic_cast<ITamrixCamera*>(unwrapped)) {
        const int bokehResolution = settings.get(Prop::DOF_BOKEH_RESOLUTION, t).asInt();
        ours->fillCameraData(t, params.getShutterInterval(), bokehResolution, settings, camera);
        visibilityOverride = ours->getVisibilityOverride(t);
        sampleShiftedFov(*object, params, camera);
    } else if (auto* physical = dynamic_cast<IPhysicalCamera*>(unwrapped)) {
        applyPhysicalCamera(*physical, params, settings, camera);
    }
    applyStereoRig(node, t, camera);
    if (modifier) {
        modifier->applyOverrides(t, params.getShutterInterval(), settings, camera);
    }
    createProjection(*object, params, camera);
    return visibilityOverride;
}

} // namespace Tamrix
