#include "tamrixlib/color/gradient.h"

#include "tamrixlib/common/check.h"

#include <algorithm>
#include <cmath>

namespace Tamrix {

namespace {

constexpr float FULL_TURN = 360.f;
constexpr float MIN_STOP_DISTANCE = 1e-6f;

/// `from` has the smaller hue.
Hsv blendShorterWay(Hsv from, const Hsv& to, const float weight) {
    if (to.h - from.h > from.h + FULL_TURN - to.h) {
        from.h += FULL_TURN;
    }
    return from * (1.f - weight) + to * weight;
}

} // namespace

int ColorGradient::addStop(const Hsv& color, const float position) {
    TAMRIX_CHECK(!std::isnan(position));
    const int index = static_cast<int>(std::ranges::upper_bound(stops, position, {}, &Stop::position) - stops.begin());
    stops.insert(index, {color, position});
    return index;
}

Hsv ColorGradient::getColorAt(const float x) const {
    if (stops.isEmpty()) {
        return Hsv();
    }
    if (!(x > stops.front().position)) {
        return stops.front().color;
    }
    if (x >= stops.back().position) {
        return stops.back().color;
    }
    int next = 1;
    while (next < stops.size() - 1 && x > stops[next].position) {
        ++next;
    }
    const Stop& left = stops[next - 1];
    const Stop& right = stops[next];
    const float distance = right.position - left.position;
    if (distance < MIN_STOP_DISTANCE) {
        return left.color;
    }
    const float t = (x - left.position) / distance;
    return right.color.h >= left.color.h ? blendShorterWay(left.color, right.color, t)
                                         : blendShorterWay(right.color, left.color, 1.f - t);
}

} // namespace Tamrix
