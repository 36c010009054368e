#include "tamrixmax/maxapi/environmentshadecontext.h"

#include "tamrixlib/common/check.h"

#include <engine/uvmapper.h>

namespace Tamrix {

void EnvironmentShadeContext::ScreenUV(Point2& uv, Point2& duv) {
    const ScreenWindow window = getScreenWindow();
    uv = toPoint2(UvMapper::computeScreenEnviroUv(*engineContext, getBackdropDistance(), window.offset,
                                                  window.offset + window.scale));
    duv = toPoint2(Vector2::ONE / getDeviceSize());

    // A filter that reached across the border would bring in the opposite edge of the image.
    constexpr float BORDER_PIXELS = 1.1f;
    for (const int axis : {0, 1}) {
        const float border = BORDER_PIXELS * duv[axis];
        if (uv[axis] <= border || uv[axis] >= 1.f - border) {
            duv[axis] = 0.f;
        }
    }
}

IPoint2 EnvironmentShadeContext::ScreenCoord() {
    const Ray ray = engineContext->getRay();
    const Vector2 pixel = engineContext->projectToImage(engineContext->projectsRayOrigin() ? ray.origin : ray.at(1.f));
    if (!std::isfinite(pixel.x) || !std::isfinite(pixel.y)) {
        return {};
    }
    // A ray across the view projects further out than an int can tell.
    constexpr float FAR_OFF = 1e9f;
    return {int(clamp(pixel.x, -FAR_OFF, FAR_OFF)),
            globContext->devHeight - int(clamp(pixel.y, -FAR_OFF, FAR_OFF)) - 1};
}

Point3 EnvironmentShadeContext::UVW(int) {
    Point2 uv;
    Point2 duv;
    ScreenUV(uv, duv);
    return {uv.x, uv.y, 0.f};
}

void EnvironmentShadeContext::DPdUVW(Point3*, int) {
    TAMRIX_STOP();
}

Point3 EnvironmentShadeContext::PointTo(const Point3& point, const RefFrame frame) {
    TAMRIX_CHECK(frame == REF_CAMERA || frame == REF_WORLD || frame == REF_OBJECT);
    return frame == REF_CAMERA ? toCameraFrame(point) : point;
}

float EnvironmentShadeContext::getBackdropDistance() const {
    Bbox bounds = engineContext->getSceneBounds();
    bounds.extend(engineContext->getEyePosition());
    const float behindEverything = length(bounds.size());
    if (!globContext->inMtlEdit) {
        return behindEverything;
    }
    // A sample slot's backdrop is a wall across the Y axis, close behind the sample.
    constexpr float WALL_DEPTH = 1.5f * 0.2f;
    const float towardsWall = std::abs(engineContext->getRay().direction.y);
    return behindEverything * WALL_DEPTH / (towardsWall > 1e-6f ? towardsWall : 1e-5f);
}

} // namespace Tamrix
