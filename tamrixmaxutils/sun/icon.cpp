#include "tamrixmaxutils/sun/icon.h"

#include <engine/sun.h>

namespace Tamrix {

namespace {

constexpr int DISK_POINTS = 32;
constexpr int STAR_POINTS = 16;

/// The inner points of the star, as a share of its radius.
constexpr float STAR_NOTCH = 0.65f;

// As shares of the distance.
constexpr float STAR_RADIUS = 0.06f;
constexpr float ARROWHEAD_LENGTH = 0.1f;
constexpr float ARROWHEAD_RADIUS = 0.05f;

Point3 onCircle(const int index, const int count, const float radius, const float height) {
    const float angle = 2.f * PI * float(index) / float(count);
    return {radius * std::cos(angle), radius * std::sin(angle), height};
}

} // namespace

SunIcon::SunIcon(const float distance, const float sizeMultiplier, const bool isFree)
    : distance(distance),
      diskRadius(distance * std::sin((sizeMultiplier + 1e-6f) * Sun::PROJECTED_HALF_ANGLE)),
      starRadius(distance * STAR_RADIUS),
      isFree(isFree) {}

Stack<SunIcon::Strip> SunIcon::getStrips() const {
    const Point3 middle(0.f, 0.f, getHeight());
    Strip disk{.points = {}, .closed = true};
    for (int i = 0; i < DISK_POINTS; ++i) {
        disk.points.push(onCircle(i, DISK_POINTS, diskRadius, middle.z));
    }
    Strip star{.points = {}, .closed = true};
    for (int i = 0; i < STAR_POINTS; ++i) {
        star.points.push(onCircle(i, STAR_POINTS, i % 2 == 0 ? STAR_NOTCH * starRadius : starRadius, middle.z));
    }

    Stack<Strip> strips = {disk};
    for (int i = 0; i < DISK_POINTS; i += 2) {
        strips.push({.points = {middle, disk.points[i]}});
    }
    strips.push(std::move(star));
    if (isFree) {
        const Point3 tip;
        const float side = ARROWHEAD_RADIUS * distance;
        const float base = ARROWHEAD_LENGTH * distance;
        strips.push({.points = {middle, tip}});
        strips.push({.points = {tip, {0.f, side, base}, {0.f, -side, base}}, .closed = true});
        strips.push({.points = {tip, {side, 0.f, base}, {-side, 0.f, base}}, .closed = true});
    }
    return strips;
}

} // namespace Tamrix
