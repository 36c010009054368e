#include "shadecontext.h"

#include "tamrixlib/math/scalar.h"
#include "tamrixmaxshared/conversions.h"

#include <engine/shadecontext.h>
#include <host/interface.h>

#include <cmath>

namespace Tamrix {

namespace {

/// Screen coordinates of a point whose channel 0 says where it lies on a virtual screen of this size.
constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

bool isFinitePoint(const Pos& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

} // namespace

MaxScatterShadeContext::MaxScatterShadeContext(IShadeContext& engine, const int filter)
    : PointShadeContext(&engine), hasViewpoint(isFinitePoint(engine.getEyePosition())) {
    mode = SCMODE_NORMAL;
    doMaps = TRUE;
    filterMaps = filter;
    shadow = TRUE;
    backFace = FALSE;
    mtlNum = 0;
    nLights = 0;
    rayLevel = 0;
    atmosSkipLight = nullptr;
    globContext = nullptr;
}

TimeValue MaxScatterShadeContext::CurTime() {
    return GetCOREInterface()->GetTime();
}

Point3 MaxScatterShadeContext::Normal() {
    return toPoint3(engineContext->getShadingNormal(NormalKind::BUMPED));
}

Point3 MaxScatterShadeContext::V() {
    if (hasViewpoint) {
        return toPoint3(normalize(engineContext->getPosition() - engineContext->getEyePosition()));
    }
    // Channel 0 read as a direction: U once around Z, V from the -Z pole up to the +Z pole.
    const Pos uvw = engineContext->getUvw(0);
    const float theta = (1.f - uvw.y) * PI;
    const float phi = uvw.x * 2.f * PI;
    return {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
}

Point3 MaxScatterShadeContext::CamPos() {
    return toPoint3(hasViewpoint ? engineContext->getEyePosition() : engineContext->getPosition() + Dir::UNIT_Z);
}

Point3 MaxScatterShadeContext::P() {
    return toPoint3(engineContext->getPosition());
}

void MaxScatterShadeContext::ScreenUV(Point2& uv, Point2& duv) {
    const Pos uvw = engineContext->getUvw(0);
    const Point3 derivative = DUVW(0);
    uv = {uvw.x, uvw.y};
    duv = {derivative.x, derivative.y};
}

IPoint2 MaxScatterShadeContext::ScreenCoord() {
    const Pos uvw = engineContext->getUvw(0);
    const float x = uvw.x * float(SCREEN_WIDTH);
    const float y = uvw.y * float(SCREEN_HEIGHT);
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return {};
    }
    // Coordinates far outside the unit square lie further out than an int can tell.
    constexpr float FAR_OFF = 1e9f;
    return {int(clamp(x, -FAR_OFF, FAR_OFF)), int(clamp(y, -FAR_OFF, FAR_OFF))};
}

Point3 MaxScatterShadeContext::UVW(const int channel) {
    return toPoint3(engineContext->getUvw(channel));
}

} // namespace Tamrix
