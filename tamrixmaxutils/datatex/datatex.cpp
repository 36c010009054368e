#include "tamrixmaxutils/datatex/datatex.h"

#include "tamrixmaxshared/contract/instancedata.h"
#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/conversions.h"

#include <engine/shadecontext.h>

#include <cmath>

namespace Tamrix {

namespace {

/// What every mode may look at.
struct DataPoint {
    const IShadeContext& engine;
    ShadeContext& host;
    const DebugShader& debugShader;
};

/// Spreads the ratio's logarithm over about 0 to 1: 1 / ln 200.
constexpr float LOG_RATIO_SCALE = 0.18873917f;
/// Green shows the ratio at a hundredth, so that ratios far beyond 1 still read as levels of grey.
constexpr float RATIO_GREEN_SCALE = 0.01f;
/// Which pixel size the ratio is asked for.
constexpr float RATIO_PIXELS = 3.f;
/// The mapping channel whose derivatives are shown.
constexpr int DUVW_CHANNEL = 1;

Rgb encodeDirection(const Dir& direction) {
    return Rgb((direction + Dir(1.f)) * 0.5f);
}

Rgb grey(const float value) {
    return Rgb(value);
}

Rgb objectSpaceNormal(const DataPoint& point) {
    const Matrix33 normalTransform = point.engine.getObjectTransform().getLinear().inverse().transposed();
    Dir normal = normalize(normalTransform * point.engine.getShadingNormal(NormalKind::BUMPED));
    normal.z = -normal.z;
    return encodeDirection(normal);
}

/// The engine's debug shader draws the kinds and ids of what was hit, each in colours of its own.
Rgb fromDebugShader(const DataPoint& point) {
    return point.debugShader.eval(point.engine);
}

struct Mode {
    int mode;
    Rgb (*color)(const DataPoint& point);
};

// clang-format off
/// Indexed by DataTexMode.
constexpr Mode MODES[DATA_TEX_MODE_COUNT] = {
    {DataTexMode::PRIMITIVE_TYPE, fromDebugShader},
    {DataTexMode::MATERIAL_TYPE, fromDebugShader},
    {DataTexMode::BSDF_TYPE, fromDebugShader},
    {DataTexMode::MATERIAL_ID, fromDebugShader},
    {DataTexMode::PRIMITIVE_ID, fromDebugShader},
    {DataTexMode::INSTANCE_ID, fromDebugShader},
    {DataTexMode::DUVW, [](const DataPoint& p) { return Rgb(toDir(p.host.DUVW(DUVW_CHANNEL))); }},
    {DataTexMode::ABS_DUVW, [](const DataPoint& p) { return grey(p.host.DUVW(DUVW_CHANNEL).Length()); }},
    {DataTexMode::PIXEL_WORLD_RATIO, [](const DataPoint& p) {
        const float ratio = p.engine.getPixelWorldRatio(RATIO_PIXELS);
        return Rgb(ratio, ratio * RATIO_GREEN_SCALE, std::log(ratio) * LOG_RATIO_SCALE);
    }},
    {DataTexMode::WIRE_COLOR, [](const DataPoint& p) {
        const auto* const instance = dynamic_cast<const IMaxInstanceData*>(p.engine.getInstanceData());
        return instance ? instance->getColor() : Rgb::BLACK;
    }},
    {DataTexMode::WORLD_POSITION, [](const DataPoint& p) { return Rgb(p.engine.getPosition()); }},
    {DataTexMode::SHADING_NORMAL, [](const DataPoint& p) {
        return encodeDirection(p.engine.getShadingNormal(NormalKind::BUMPED));
    }},
    {DataTexMode::GEOMETRY_NORMAL, [](const DataPoint& p) { return encodeDirection(p.engine.getGeometryNormal()); }},
    {DataTexMode::DOT_PRODUCT, [](const DataPoint& p) {
        const Dir towardsEye = normalize(p.engine.getRayOrigin() - p.engine.getPosition());
        return grey(std::abs(dot(p.engine.getShadingNormal(NormalKind::BUMPED), towardsEye)));
    }},
    {DataTexMode::Z_DEPTH, [](const DataPoint& p) {
        return grey(length(p.engine.getPosition() - p.engine.getRayOrigin()));
    }},
    {DataTexMode::BACKSIDE_HIT, [](const DataPoint& p) { return grey(p.engine.isBacksideHit() ? 1.f : 0.f); }},
    {DataTexMode::TANGENT, [](const DataPoint& p) { return Rgb(p.engine.getTangentFrame().column(0)); }},
    {DataTexMode::OBJECT_SPACE_NORMAL, objectSpaceNormal},
    {DataTexMode::OBJECT_GRADIENT, [](const DataPoint& p) {
        const Dir gradient = p.engine.getObjectGradient();
        return Rgb(1.f - gradient.x, gradient.y, 1.f - gradient.z);
    }},
};
// clang-format on

constexpr bool isIndexedByMode() {
    for (int i = 0; i < DATA_TEX_MODE_COUNT; ++i) {
        if (MODES[i].mode != i) {
            return false;
        }
    }
    return true;
}
static_assert(isIndexedByMode(), "every mode has its row, in the order of DataTexMode");

} // namespace

void DataTex::updateImpl(const TimeValue t, Interval& /*valid*/) {
    mode = pblock->GetInt(DataTexParam::MODE, t);
    // The debug shader holds one byte; it draws only the modes that it knows.
    debugShader.mode = DebugShader::Mode(std::uint8_t(mode));
}

AColor DataTex::EvalColor(ShadeContext& context) {
    const IShadeContext* const engine = getEngineContext(context);
    if (!engine || engine->getContextKind() != ContextKind::SURFACE) {
        return {0.f, 0.f, 0.f, 1.f};
    }
    TAMRIX_CHECK(mode >= 0 && mode < DATA_TEX_MODE_COUNT);
    const Rgb color = MODES[mode].color({*engine, context, debugShader});
    return {color.r, color.g, color.b, 1.f};
}

} // namespace Tamrix
