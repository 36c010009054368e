#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/renderelements/catalogue.h"
#include "tamrixmax/renderelements/elementclass.h"
#include "tamrixmax/renderelements/renderelements.h"
#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxshared/ui/tooltips.h"

#include <host/camera.h>
#include <host/node.h>

#include <limits>

namespace Tamrix {

namespace {

constexpr float INFINITE = std::numeric_limits<float>::infinity();

/// Warnings that users look up by their number.
struct GeometryCode {
    enum : int { VELOCITY_WITH_MOTION_BLUR = 42, VELOCITY_IN_INTERACTIVE = 47 };
};

// Normals

template <bool shadingNormals>
class NormalsElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams&, RenderElementData& data) override {
        data.shadingNormals = shadingNormals;
    }
};

using NormalsShadingElement = NormalsElement<true>;
using NormalsGeometryElement = NormalsElement<false>;

ElementClass<NormalsShadingElement>
    normalsShadingClass({u"TGeometry_NormalsShading", {0x65cc627c, 0x68025ea8}, RenderPass::NORMALS},
                        {u"shadingNormalPb", u"Shading normal PB"});
ElementClass<NormalsGeometryElement>
    normalsGeometryClass({u"TGeometry_NormalsGeometry", {0x65cc627d, 0x68025ea9}, RenderPass::NORMALS},
                         {u"geometryNormalPb", u"Geometry normal PB"});
ElementClass<RenderElement>
    dotProductClass({u"TGeometry_NormalsDotProduct", {0x65cc627c, 0x68025eb1}, RenderPass::NORMALS_DOT_PRODUCT},
                    {u"dotProductPb", u"Dot product PB"});
ElementClass<RenderElement>
    worldPositionClass({u"TGeometry_WorldPosition", {0x8543187c, 0x123557c1}, RenderPass::WORLD_POSITION},
                       {u"worldPositionPb", u"World Position element"});
ElementClass<RenderElement>
    primitiveCoordsClass({u"TGeometry_PrimitiveCoords", {0x65cc627c, 0x68025e41}, RenderPass::PRIMITIVE_COORDS},
                         {u"primitiveCoordsPb", u"Primitive Coords PB"});
ElementClass<RenderElement>
    discrepancyClass({u"TGeometry_NormalsDiscrepancy", {0x65cc627c, 0x69025ea1}, RenderPass::NORMALS_DISCREPANCY},
                     {u"normalsDiscrepancyPb", u"Normals discrepancy PB"});

// Depth

struct ZDepthParam {
    enum : ParamID {
        USE_CAMERA_RANGE = 198,
        CLIP = 199,
        MIN_Z = 200,
        MAX_Z = 201,
        ENVIRO_DISTANCE = 1203,
        OVERRIDE_ENVIRO_DISTANCE = 1204,
    };
};

constexpr int IDD_Z_DEPTH = 2272;
constexpr int IDC_MIN_Z_SPIN = 2216;
constexpr int IDC_MAX_Z_SPIN = 2214;
constexpr int IDC_ENVIRO_DISTANCE_SPIN = 2220;

constexpr const MCHAR* ENVIRO_DISTANCE_TOOLTIP =
    u"When the override is enabled, all environment will be reported as if it was geometry at this specified "
    u"distance.";

class ZDepthElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        const TimeValue t = params.time;
        data.zMin = paramBlock->GetFloat(ZDepthParam::MIN_Z, t);
        data.zMax = paramBlock->GetFloat(ZDepthParam::MAX_Z, t);
        data.zClip = paramBlock->GetInt(ZDepthParam::CLIP, t);
        data.enviroDistance = paramBlock->GetFloat(ZDepthParam::ENVIRO_DISTANCE, t);
        data.overrideEnviroDistance = paramBlock->GetInt(ZDepthParam::OVERRIDE_ENVIRO_DISTANCE, t);
        if (paramBlock->GetInt(ZDepthParam::USE_CAMERA_RANGE, t) && params.cameraNode) {
            useCameraRange(*params.cameraNode, t, data);
        }
    }

private:
    /// A view through a node that is no camera keeps the parameters.
    static void useCameraRange(INode& node, const TimeValue t, RenderElementData& data) {
        auto* const camera = dynamic_cast<CameraObject*>(node.EvalWorldState(t).obj);
        if (!camera) {
            return;
        }
        camera->UpdateTargDistance(t, &node);
        data.zMin = camera->GetEnvRange(t, 0);
        data.zMax = camera->GetEnvRange(t, 1);
    }
};

class ZDepthDlgProc final : public DlgProcBase {
    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        const bool fromCamera = block->GetInt(ZDepthParam::USE_CAMERA_RANGE, t);
        const bool overridesEnviro = block->GetInt(ZDepthParam::OVERRIDE_ENVIRO_DISTANCE, t);
        const std::pair<int, bool> states[] = {
            {IDC_MIN_Z_SPIN, !fromCamera}, {IDC_MAX_Z_SPIN, !fromCamera}, {IDC_ENVIRO_DISTANCE_SPIN, overridesEnviro}};
        for (const auto& [id, enabled] : states) {
            const Utils::ControlPtr<ISpinnerControl> spinner = Utils::getSpinner(dialog, id);
            if (spinner && bool(spinner->IsEnabled()) != enabled) {
                spinner->Enable(enabled);
            }
        }
    }

    void setTooltips(IParamMap2* const map) override {
        Utils::setParamMapTooltip(map, ZDepthParam::ENVIRO_DISTANCE, ENVIRO_DISTANCE_TOOLTIP);
        Utils::setParamMapTooltip(map, ZDepthParam::OVERRIDE_ENVIRO_DISTANCE, ENVIRO_DISTANCE_TOOLTIP);
    }
} zDepthProc;

const ParamRow Z_DEPTH_PARAMS[] = {
    worldParam(ZDepthParam::MIN_Z, u"minZ", 0.f)
        .range(0, INFINITE)
        .animatable()
        .spinner(ELEMENT_ROLLOUT, 2215, IDC_MIN_Z_SPIN)
        .caption(u"Min Z (white):"),
    worldParam(ZDepthParam::MAX_Z, u"maxZ", 100.f)
        .range(0, INFINITE)
        .animatable()
        .spinner(ELEMENT_ROLLOUT, 2213, IDC_MAX_Z_SPIN)
        .caption(u"Max Z (black):"),
    boolParam(ZDepthParam::CLIP, u"clipping", true)
        .localName(u"clipOutput")
        .animatable()
        .checkBox(ELEMENT_ROLLOUT, 2339)
        .caption(u"Clip output to 0-1 range"),
    boolParam(ZDepthParam::USE_CAMERA_RANGE, u"useCameraEnvironmentRange", false)
        .animatable()
        .checkBox(ELEMENT_ROLLOUT, 2340)
        .caption(u"Use camera environment range"),
    boolParam(ZDepthParam::OVERRIDE_ENVIRO_DISTANCE, u"overrideEnviroDistance", false)
        .localName(u"overrideEnviroDist")
        .animatable()
        .checkBox(ELEMENT_ROLLOUT, 2341)
        .caption(u"Override enviro distance:"),
    worldParam(ZDepthParam::ENVIRO_DISTANCE, u"enviroDistance", 1000.f)
        .range(-INFINITE, INFINITE)
        .animatable()
        .spinner(ELEMENT_ROLLOUT, 2218, IDC_ENVIRO_DISTANCE_SPIN)
        .caption(u" "),
};

// clang-format off
const DialogResource Z_DEPTH_DIALOG(IDD_Z_DEPTH, {
    Dlg::param(ZDepthParam::CLIP),
    Dlg::paramRow(ZDepthParam::MIN_Z),
    Dlg::paramRow(ZDepthParam::MAX_Z),
    Dlg::param(ZDepthParam::USE_CAMERA_RANGE),
    Dlg::row({Dlg::param(ZDepthParam::OVERRIDE_ENVIRO_DISTANCE), Dlg::param(ZDepthParam::ENVIRO_DISTANCE)}),
});
// clang-format on

ElementClass<ZDepthElement> zDepthClass({u"TGeometry_ZDepth", {0x65cc627c, 0x78125ea1}, RenderPass::Z_DEPTH},
                                        {u"zDepthPb", u"ZDepth Pb", IDD_Z_DEPTH, u"Tamrix Z-depth", &zDepthProc},
                                        Z_DEPTH_PARAMS);

// Mapping coordinates

struct UvwParam {
    enum : ParamID { CHANNEL = 202 };
};

constexpr int IDD_UVW = 2271;

class UvwCoordinatesElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        data.uvwChannel = paramBlock->GetInt(UvwParam::CHANNEL, params.time);
    }
};

const ParamRow UVW_PARAMS[] = {
    intParam(UvwParam::CHANNEL, u"uvwChannel", 1)
        .localName(u"channelId")
        .range(1, 99)
        .animatable()
        .spinner(ELEMENT_ROLLOUT, 2222, 2223)
        .spinScale(1.f)
        .caption(u"Channel ID:"),
};

const DialogResource UVW_DIALOG(IDD_UVW, {Dlg::otherParams()});

ElementClass<UvwCoordinatesElement> uvwClass({u"TGeometry_UvwCoords", {0x65cc627c, 0x68d25e51}, RenderPass::UVW_COORDS},
                                             {u"uvwCoordsPb", u"UvwCoords PB", IDD_UVW, u"Tamrix UVW Coords"},
                                             UVW_PARAMS);

// Velocity

struct VelocityParam {
    enum : ParamID { MULTIPLIER = 70, OFFSET = 71, MODE = 72 };
};

constexpr int IDD_VELOCITY = 2504;

class VelocityElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        if (params.interactive) {
            reportWarning(GeometryCode::VELOCITY_IN_INTERACTIVE,
                          u"Velocity render element is not supported in interactive renderer. It will be disabled.");
        }
        if (isVelocityActive(params)) {
            data.velocityMultiplier = paramBlock->GetFloat(VelocityParam::MULTIPLIER, params.time);
            data.velocityOffset = paramBlock->GetFloat(VelocityParam::OFFSET, params.time);
            data.velocityMode = VelocityMode(paramBlock->GetInt(VelocityParam::MODE, params.time));
            return;
        }
        data.pass.reset();
        if (!params.interactive) {
            reportWarning(GeometryCode::VELOCITY_WITH_MOTION_BLUR,
                          u"Velocity render element cannot be combined with motion blur effect. The render element "
                          u"will not be shown until motion blur is disabled.");
        }
    }

private:
    /// The driver samples motion for the element only when nothing else blurs it.
    static bool isVelocityActive(const RenderParams& params) {
        return !params.interactive && !params.inMtlEdit && params.motionBlur.velocityOnly;
    }
};

class VelocityDlgProc final : public DlgProcBase {
    void setTooltips(IParamMap2* const map) override {
        Utils::setParamMapTooltip(map, VelocityParam::MULTIPLIER,
                                  u"Intensity multiplier that scales the velocity globally up or down.");
        Utils::setParamMapTooltip(map, VelocityParam::OFFSET,
                                  u"Constant offset added to the velocity pass. Some postprocessing tools require "
                                  u"offset 0.5 to bring negative values to positive ones.");
        Utils::setParamMapTooltip(
            map, VelocityParam::MODE,
            u"Velocity element mode. In 'Camera' mode the movement relative to screen is shown, with movement to right "
            u"being red, and movement up being green. Both object and camera movement is taken into account. In "
            u"'World' mode the object movement in world space (XYZ represented as RGB) is shown. Camera movement is "
            u"ignored in this mode.");
    }
} velocityProc;

const ParamRow VELOCITY_PARAMS[] = {
    floatParam(VelocityParam::MULTIPLIER, u"multiplier", 1.f)
        .localName(u"Output multiplier")
        .range(-INFINITE, INFINITE)
        .animatable()
        .spinner(ELEMENT_ROLLOUT, 2405, 2406)
        .caption(u"Multiplier:"),
    floatParam(VelocityParam::OFFSET, u"offset", 0.f)
        .range(-INFINITE, INFINITE)
        .animatable()
        .spinner(ELEMENT_ROLLOUT, 2407, 2408)
        .caption(u"Offset:"),
    intParam(VelocityParam::MODE, u"mode", int(VelocityMode::CAMERA))
        .range(0, 1)
        .animatable()
        .comboBox(ELEMENT_ROLLOUT, 2409, {{u"World", int(VelocityMode::WORLD)}, {u"Camera", int(VelocityMode::CAMERA)}})
        .caption(u"Mode:"),
};

const DialogResource VELOCITY_DIALOG(IDD_VELOCITY, {Dlg::otherParams()});

ElementClass<VelocityElement> velocityClass({u"TGeometry_Velocity", VELOCITY_ELEMENT_CLASS_ID, RenderPass::VELOCITY},
                                            {u"velocityPb", u"Velocity Render Element PB", IDD_VELOCITY, u"Velocity",
                                             &velocityProc},
                                            VELOCITY_PARAMS);

} // namespace

ClassDesc& Catalogue::normalsShading = normalsShadingClass.desc;
ClassDesc& Catalogue::normalsGeometry = normalsGeometryClass.desc;
ClassDesc& Catalogue::normalsDotProduct = dotProductClass.desc;
ClassDesc& Catalogue::worldPosition = worldPositionClass.desc;
ClassDesc& Catalogue::zDepth = zDepthClass.desc;
ClassDesc& Catalogue::uvwCoords = uvwClass.desc;
ClassDesc& Catalogue::velocity = velocityClass.desc;
ClassDesc& Catalogue::primitiveCoords = primitiveCoordsClass.desc;
ClassDesc& Catalogue::normalsDiscrepancy = discrepancyClass.desc;

} // namespace Tamrix
