#include "tamrixmaxutils/bitmaptex/params.h"

#include "tamrixmaxutils/bitmaptex/bitmaptex.h"
#include "tamrixmaxutils/framework/classdescs.h"

#include <cfloat>

namespace Tamrix {

using Param = BitmapTexParam;

/// Keeps the parameters that depend on each other in step, and the UV generator with them.
class BitmapTexAccessor final : public PBAccessor {
public:
    void Set(PB2Value&, ReferenceMaker* const owner, const ParamID id, int /*tabIndex*/, const TimeValue t) override {
        auto* const map = dynamic_cast<BitmapTex*>(owner);
        if (!map || !map->pblock) {
            return;
        }
        IParamBlock2& block = *map->pblock;
        switch (id) {
        case Param::FILENAME:
            return map->requestReload();
        case Param::CLIPPING_U:
            return makeRoom(block, id, Param::CLIPPING_WIDTH, t);
        case Param::CLIPPING_V:
            return makeRoom(block, id, Param::CLIPPING_HEIGHT, t);
        case Param::CLIPPING_WIDTH:
            return makeRoom(block, id, Param::CLIPPING_U, t);
        case Param::CLIPPING_HEIGHT:
            return makeRoom(block, id, Param::CLIPPING_V, t);
        case Param::UVW_OFFSET:
        case Param::U_ANGLE:
            if (std::exchange(map->syncGuard, true)) {
                return;
            }
            syncOffsetAndAngle(block, id, t);
            map->syncGuard = false;
            break;
        case Param::REAL_WORLD_SCALE:
            block.SetValue(Param::UVW_SCALE, 0, invertScale(block.GetPoint3(Param::UVW_SCALE, t)));
            break;
        }
        map->updateUvGen();
    }

private:
    /// Lowers `other` until the two add up to no more than the image.
    static void makeRoom(IParamBlock2& block, const ParamID changed, const ParamID other, const TimeValue t) {
        const float kept = block.GetFloat(changed, t);
        const float given = block.GetFloat(other, t);
        const float room = std::max(0.f, 1.f - kept);
        if (kept + given > 1.f && block.GetFloat(other, 0) != room) {
            block.SetValue(other, 0, room);
        }
    }

    /// A whole turn of a panorama is an offset of 1.
    static void syncOffsetAndAngle(IParamBlock2& block, const ParamID changed, const TimeValue t) {
        Point3 offset = block.GetPoint3(Param::UVW_OFFSET, t);
        if (changed == Param::UVW_OFFSET) {
            block.SetValue(Param::U_ANGLE, t, offset.x * 2.f * PI);
        } else {
            offset.x = block.GetFloat(Param::U_ANGLE, t) * (1.f / (2.f * PI));
            block.SetValue(Param::UVW_OFFSET, t, offset);
        }
    }
};

namespace {

constexpr DWORD VERSION = 47348;
constexpr DWORD FIRST_VERSION_WITH_OUTPUT = 47346;
constexpr DWORD FIRST_VERSION_WITH_W_ANGLE = 47348;
constexpr DWORD LAST_KNOWN_VERSION = 47448;

constexpr MapID MAIN = BITMAP_TEX_ROLLOUT;
constexpr double MAX_DEGREES = 1e8;
constexpr double MIN_DOME_SIZE = 1e-7;

BitmapTexAccessor accessor;

ParamRow tilingParam(const ParamID id, MSTR name) {
    using enum UvMapper::WrapMode;
    return intParam(id, std::move(name), int(REPEAT))
        .range(0, 2)
        .animatable()
        .accessor(&accessor)
        .comboBox(MAIN,
                  {{u"No Tiling", int(NONE)}, {u"Repeat Tiling", int(REPEAT)}, {u"Mirrored Tiling", int(MIRROR)}});
}

ParamRow clippingParam(const ParamID id, MSTR name, const float initial) {
    return floatParam(id, std::move(name), initial).range(0, 1).animatable().accessor(&accessor).spinner(MAIN);
}

// clang-format off
const ParamRow PARAMS[] = {
    fileParam(Param::FILENAME, u"filename", MaxSDK::AssetManagement::kBitmapAsset).animatable().accessor(&accessor)
        .editBox(MAIN),
    referenceParam(Param::OUTPUT, u"output").localName(u"outputNode").subAnim(),
    intParam(Param::UVW_CHANNEL, u"uvwChannel", 1).range(0, 99).animatable().accessor(&accessor)
        .spinner(MAIN).caption(u"Map channel:"),
    intParam(Param::ENVIRO_MAPPING, u"enviroMapping").localName(u"enviroMappingMode").range(0, 4).animatable()
        .accessor(&accessor).caption(u"Environment mode:")
        .comboBox(MAIN, {{u"Spherical", 0}, {u"Screen", 1}, {u"Dome", 2}, {u"Cross", 3}, {u"Mirror Ball", 4}}),
    floatParam(Param::FILTERING_BLUR, u"filteringBlur", 1.f).range(0.01, FLT_MAX).animatable().accessor(&accessor)
        .spinner(MAIN).caption(u"Blur:"),
    point3Param(Param::UVW_SCALE, u"uvwScale", {1.f, 1.f, 1.f}).range(-FLT_MAX, FLT_MAX).animatable()
        .accessor(&accessor).spinners(MAIN, {IDC_SCALE_U_EDIT, IDC_SCALE_U_SPIN, IDC_SCALE_V_EDIT, IDC_SCALE_V_SPIN}),
    point3Param(Param::UVW_OFFSET, u"uvwOffset").range(-FLT_MAX, FLT_MAX).animatable().accessor(&accessor)
        .spinners(MAIN, {IDC_OFFSET_U_EDIT, IDC_OFFSET_U_SPIN, IDC_OFFSET_V_EDIT, IDC_OFFSET_V_SPIN}),
    obsoleteParam(Param::REMOVED_PARAM, TYPE_POINT3).animatable().invisible(),
    tilingParam(Param::TILING_U, u"tilingU"),
    tilingParam(Param::TILING_V, u"tilingV"),
    intParam(Param::INTERPOLATION, u"interpolation").range(0, 2).animatable().caption(u"Interpolation:")
        .comboBox(MAIN, {{u"Bilinear (faster)", 0}, {u"Bicubic (smoother)", 1},
                         {u"Nearest Neighbour (low quality, fastest)", 2}}),
    boolParam(Param::REAL_WORLD_SCALE, u"realWorldScale").animatable().accessor(&accessor)
        .checkBox(MAIN).caption(u"Use Real-World Scale"),
    intParam(Param::ALPHA_SOURCE, u"alphaSource", int(BitmapAlphaSource::NONE)).range(0, 2).animatable()
        .comboBox(MAIN, {{u"Image Alpha", 0}, {u"RGB Intensity", 1}, {u"None (Opaque)", 2}}).caption(u"Alpha:"),
    intParam(Param::MONO_CHANNEL_OUTPUT, u"monoChannelOutput").range(0, 1).animatable()
        .comboBox(MAIN, {{u"RGB Intensity", 0}, {u"Image Alpha", 1}}).caption(u"Mono:"),
    intParam(Param::RGB_CHANNEL_OUTPUT, u"rgbChannelOutput").range(0, 1).animatable()
        .comboBox(MAIN, {{u"RGB", 0}, {u"Image Alpha as gray", 1}}).caption(u"RGB:"),
    clippingParam(Param::CLIPPING_U, u"clippingU", 0.f),
    clippingParam(Param::CLIPPING_V, u"clippingV", 0.f),
    clippingParam(Param::CLIPPING_WIDTH, u"clippingWidth", 1.f),
    clippingParam(Param::CLIPPING_HEIGHT, u"clippingHeight", 1.f),
    boolParam(Param::CLIPPING_ON, u"clippingOn").animatable().checkBox(MAIN).caption(u"On"),
    intParam(Param::CLIPPING_MODE, u"clippingMode").range(0, 1).animatable()
        .radioButtons(MAIN, {{0, u"Crop", BitmapClippingMode::CROP}, {0, u"Place", BitmapClippingMode::PLACE}}),
    floatParam(Param::GAMMA, u"gamma", IBitmapTex::AUTOMATIC_GAMMA).range(0, FLT_MAX).animatable(),
    point3Param(Param::DOME_ORIGIN, u"domeOrigin").dimension(ParamDimension::WORLD).range(-FLT_MAX, FLT_MAX)
        .animatable().accessor(&accessor).spinner(MAIN)
        .tooltip(u"Sets the centerpoint of the virtual dome in the scene, using the units specified in 3ds Max."),
    worldParam(Param::DOME_RADIUS, u"domeRadius", 200.f).range(MIN_DOME_SIZE, FLT_MAX).animatable()
        .accessor(&accessor).spinner(MAIN).caption(u"Radius:")
        .tooltip(u"Sets the size of the virtual dome, using the units specified in 3ds Max. The value should be at "
                 u"least a bit larger than the scene size, or unexpected results may occur.\n\nA good guide is to "
                 u"use a value similar to the scale of the environment in the image."),
    worldParam(Param::DOME_CAMERA_HEIGHT, u"domeCameraHeight", 20.f).range(MIN_DOME_SIZE, FLT_MAX).animatable()
        .accessor(&accessor).spinner(MAIN).caption(u"Camera height:")
        .tooltip(u"Controls how much of the image is on the 'floor' of the virtual dome, and how much is on the dome "
                 u"itself. If you know the height of the camera when the image was taken, use that value. If you do "
                 u"not know the height of the camera, adjust this by eye to minimize distortion on the floor of the "
                 u"dome."),
    angleParam(Param::W_ANGLE, u"wAngle").range(-MAX_DEGREES, MAX_DEGREES).animatable().accessor(&accessor)
        .spinner(MAIN),
    angleParam(Param::U_ANGLE, u"uAngle").range(-MAX_DEGREES, MAX_DEGREES).animatable().transient()
        .accessor(&accessor).spinner(MAIN),
};
// clang-format on

RegisteredClassDesc<BitmapTex> bitmapClass(BITMAP_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixBitmap", TEXMAP_CAT_2D);
ParamBlockDesc2 bitmapBlock({.name = u"BitmapTex",
                             .localName = u"Tamrix BitmapTex PB",
                             .classDesc = &bitmapClass,
                             .version = VERSION,
                             .rollouts = {describeBitmapTexRollout()}},
                            PARAMS);

} // namespace

Point3 invertScale(const Point3& scale) {
    const auto invert = [](const float value) { return value == 0.f ? 0.f : 1.f / value; };
    return {invert(scale.x), invert(scale.y), invert(scale.z)};
}

void convertOldBitmapTex(IParamBlock2& block, const DWORD savedVersion) {
    const bool isUnknown = savedVersion < FIRST_VERSION_WITH_OUTPUT || savedVersion > LAST_KNOWN_VERSION;
    if (isUnknown) {
        block.SetValue(Param::OUTPUT, 0, GetNewDefaultTextureOutput());
    }
    if (isUnknown || savedVersion < FIRST_VERSION_WITH_W_ANGLE) {
        block.SetValue(Param::W_ANGLE, 0, block.GetPoint3(Param::REMOVED_PARAM).z);
    }
    static_cast<BitmapTex*>(block.GetOwner())->updateUvGen();
}

} // namespace Tamrix
