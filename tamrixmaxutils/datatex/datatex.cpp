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

using ModeColor = Rgb (*)(const DataPoint& point);

// clang-format off
/// Indexed by DataTexMode.
const ModeColor MODE_COLORS[DATA_TEX_MODE_COUNT] = {
    [](const DataPoint& p) { return p.debugShader.eval(p.engine); },
    [](const DataPoint& p) { return p.debugShader.eval(p.engine); },
    [](const DataPoint& p) { return p.debugShader.eval(p.engine); },
    [](const DataPoint& p) { return p.debugShader.eval(p.engine); },
    [](const DataPoint& p) { return p.debugShader.eval(p.engine); },
    [](const DataPoint& p) { return p.debugShader.eval(p.engine); },
    [](const DataPoint& p) { return Rgb(toDir(p.host.DUVW(DUVW_CHANNEL))); },
    [](const DataPoint& p) { return grey(p.host.DUVW(DUVW_CHANNEL).Length()); },
    [](const DataPoint& p) {
        const float ratio = p.engine.getPixelWorldRatio(RATIO_PIXELS);
        return Rgb(ratio, ratio * 0.01f, std::log(ratio) * LOG_RATIO_SCALE);
    },
    [](const DataPoint& p) {
        const auto* const instance = dynamic_cast<const IMaxInstanceData*>(p.engine.getInstanceData());
        return instance ? instance->getColor() : Rgb::BLACK;
    },
    [](const DataPoint& p) { return Rgb(p.engine.getPosition()); },
    [](const DataPoint& p) { return encodeDirection(p.engine.getShadingNormal(NormalKind::BUMPED)); },
    [](const DataPoint& p) { return encodeDirection(p.engine.getGeometryNormal()); },
    [](const DataPoint& p) {
        const Dir towardsEye = normalize(p.engine.getRayOrigin() - p.engine.getPosition());
        return grey(std::abs(dot(p.engine.getShadingNormal(NormalKind::BUMPED), towardsEye)));
    },
    [](const DataPoint& p) { return grey(length(p.engine.getPosition() - p.engine.getRayOrigin())); },
    [](const DataPoint& p) { return grey(p.engine.isBacksideHit() ? 1.f : 0.f); },
    [](const DataPoint& p) { return Rgb(p.engine.getTangentFrame().column(0)); },
    objectSpaceNormal,
    [](const DataPoint& p) {
        const Dir gradient = p.engine.getObjectGradient();
        return Rgb(1.f - gradient.x, gradient.y, 1.f - gradient.z);
    },
};
// clang-format on

} // namespace

void DataTex::updateImpl(const TimeValue t, Interval& /*valid*/) {
    mode = pblock->GetInt(DataTexParam::MODE, t);
    debugShader.mode = DebugShader::Mode(std::uint8_t(mode & 0xFF));
}

AColor DataTex::EvalColor(ShadeContext& context) {
    const IShadeContext* const engine = getEngineContext(context);
    if (!engine || engine->getContextKind() != ContextKind::SURFACE) {
        return {0.f, 0.f, 0.f, 1.f};
    }
    TAMRIX_CHECK(mode >= 0 && mode < DATA_TEX_MODE_COUNT);
    const Rgb color = MODE_COLORS[mode]({*engine, context, debugShader});
    return {color.r, color.g, color.b, 1.f};
}

} // namespace Tamrix
