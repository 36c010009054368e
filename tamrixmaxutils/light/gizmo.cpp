#include "tamrixmaxutils/light/gizmo.h"

#include "tamrixlib/io/directiondistribution.h"
#include "tamrixmaxshared/conversions.h"

#include <cmath>

namespace Tamrix {
namespace {

constexpr int MERIDIAN_COUNT = 12;

/// The most that a graphics window takes in one polyline.
constexpr int MAX_LINE_POINTS = 32;

} // namespace

Gizmo makeRayGizmo(const ArrayView<const Point3> ends) {
    Gizmo rays;
    for (int i = 0; i + 1 < ends.size(); i += 2) {
        rays.push({{ends[i], ends[i + 1]}});
    }
    return rays;
}

Gizmo makeGonioWeb(const Abstract::DirectionDistribution& profile, const float size) {
    const auto* const table = dynamic_cast<const DirectionDistributionImpl*>(&profile);
    const float mean = profile.getAverageIntensity();
    if (!table || !(mean > 0.f && std::isfinite(mean))) {
        return {};
    }
    const auto webPoint = [&](const float degreesFromDown, const int meridian) {
        const float polar = degToRad(180.f - degreesFromDown);
        const float azimuth = 2.f * PI * float(meridian) / MERIDIAN_COUNT;
        const Dir direction(std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar));
        return toPoint3(direction * (profile.getIntensity(direction) / mean * size));
    };

    Gizmo web;
    for (int meridian = 0; meridian < MERIDIAN_COUNT; ++meridian) {
        GizmoLine piece;
        for (const float angle : table->getVerticalAngles()) {
            if (piece.points.size() == MAX_LINE_POINTS) {
                web.push(std::exchange(piece, {{piece.points.back()}}));
            }
            piece.points.push(webPoint(angle, meridian));
        }
        web.push(std::move(piece));
    }
    for (const float angle : table->getVerticalAngles()) {
        GizmoLine& ring = web.push({.points = {}, .closed = true});
        for (int meridian = 0; meridian < MERIDIAN_COUNT; ++meridian) {
            ring.points.push(webPoint(angle, meridian));
        }
    }
    return web;
}

} // namespace Tamrix
