#include "tamrixmax/parsers/nodeparser/maxatmospheric.h"

#include "tamrixmax/maxapi/environmentshadecontext.h"
#include "tamrixmax/maxapi/surfaceshadecontext.h"

#include <engine/widegamut.h>
#include <host/atmosphere.h>

namespace Tamrix {
namespace {

/// The host's effects need an end to a ray that has none: this many times the reach of the scene away.
constexpr float BACKGROUND_DISTANCE_FACTOR = 100.f;

Pos findBackgroundPoint(const IShadeContext& context, const Pos& start, const Pos& towards) {
    const Bbox bounds = context.getSceneBounds();
    const float reach = distance(context.getEyePosition(), Pos::ZERO) + distance(bounds.min, bounds.max);
    return start + normalize(towards - start) * (BACKGROUND_DISTANCE_FACTOR * reach);
}

bool isFraction(const Rgb& color) {
    return isFinite(color) && saturate(color) == color;
}

} // namespace

void MaxAtmospheric::shade(IShadeContext& context, const Pos& start, const Pos& end, Rgb& color,
                           Rgb& transparency) const {
    Color added(0.f, 0.f, 0.f);
    Color passed(1.f, 1.f, 1.f);
    if (context.getContextKind() == ContextKind::ENVIRONMENT) {
        EnvironmentShadeContext hostContext(context, nullptr, params);
        const Pos far = context.isRayUnbounded() ? findBackgroundPoint(context, start, end) : end;
        effect.Shade(hostContext, toPoint3(start), toPoint3(far), added, passed, TRUE);
    } else {
        SurfaceShadeContext hostContext(context, nullptr, params);
        effect.Shade(hostContext, toPoint3(start), toPoint3(end), added, passed, FALSE);
    }

    color = isFinite(toRgb(added)) ? toWideRadiance(max(toRgb(added), Rgb::BLACK)) : Rgb::BLACK;
    const Rgb widePassed = TM_LIN_RGB_TO_LIN_WIDE_RGB.transformPoint(toRgb(passed)) * WIDE_WHITE_SCALE;
    transparency = isFraction(widePassed) ? widePassed : Rgb::WHITE;
}

} // namespace Tamrix
