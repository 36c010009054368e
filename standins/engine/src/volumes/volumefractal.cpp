// The distance estimates are the published ones: for the Mandelbulb of power n, 0.5 log(r) r / dr with the running
// derivative dr = n r^(n-1) dr + 1 over z -> z^n + c in spherical coordinates; for the Mandelbox, |z| / |dr| over a box
// fold at 1, a sphere fold between the minimum and the fixed radius, and z -> s z + c.

#include <engine/volumefractal.h>

#include "tamrixlib/common/check.h"

#include <algorithm>
#include <cmath>

namespace Tamrix {

namespace {

struct Vec {
    double x = 0.0, y = 0.0, z = 0.0;

    Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator*(const double f) const { return {x * f, y * f, z * f}; }
    double length() const { return std::sqrt(x * x + y * y + z * z); }
    double squared() const { return x * x + y * y + z * z; }
};

/// The bulb of power 8 reaches about 1.1 from its centre; the cube holds it with room.
constexpr double MANDELBULB_EXTENT = 1.2;
constexpr double MANDELBULB_BAILOUT = 2.0;
constexpr double MANDELBOX_BAILOUT_SQUARED = 1024.0;
/// Where and over what distance the normal is taken, in thresholds of the first round.
constexpr float NORMAL_OFFSET = 16.f;
constexpr float NORMAL_STEP = 8.f;

/// How far the Mandelbox of scale s reaches from its centre, which the cube is made to hold.
double mandelboxExtent(const double scale) {
    const double s = std::abs(scale);
    return s > 1.25 ? 2.0 * (s + 1.0) / (s - 1.0) : 18.0;
}

double mandelbulbDistance(const Vec& c, const int power, const int iterations) {
    Vec z = c;
    double dr = 1.0;
    double r = z.length();
    for (int i = 0; i < iterations && r <= MANDELBULB_BAILOUT; ++i) {
        if (r == 0.0) {
            // z^n stays 0, and so z becomes c again.
            z = c;
            dr = 1.0;
        } else {
            const double theta = std::acos(std::clamp(z.z / r, -1.0, 1.0)) * power;
            const double phi = std::atan2(z.y, z.x) * power;
            dr = std::pow(r, power - 1) * power * dr + 1.0;
            const double zr = std::pow(r, power);
            z = Vec{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)} * zr + c;
        }
        r = z.length();
    }
    if (r <= 1e-12) {
        return 0.0;
    }
    return std::max(0.0, 0.5 * std::log(r) * r / dr);
}

double mandelboxDistance(const Vec& c, const VolumeFractalData& fractal) {
    const double scale = fractal.boxS;
    const double minimumSquared = double(fractal.boxR) * fractal.boxR;
    const double fixedSquared = double(fractal.boxF) * fractal.boxF;
    Vec z = c;
    double dr = 1.0;
    for (int i = 0; i < fractal.iterationSteps; ++i) {
        const auto fold = [](const double v) { return std::clamp(v, -1.0, 1.0) * 2.0 - v; };
        z = {fold(z.x), fold(z.y), fold(z.z)};
        const double r2 = z.squared();
        if (r2 < minimumSquared && minimumSquared > 0.0) {
            const double factor = fixedSquared / minimumSquared;
            z = z * factor;
            dr *= factor;
        } else if (r2 < fixedSquared && r2 > 0.0) {
            const double factor = fixedSquared / r2;
            z = z * factor;
            dr *= factor;
        }
        z = z * scale + c;
        dr = dr * std::abs(scale) + 1.0;
        if (z.squared() > MANDELBOX_BAILOUT_SQUARED) {
            break;
        }
    }
    return z.length() / std::abs(dr);
}

/// Where the ray is inside the cube, or nothing.
bool clipToCube(const Pos& origin, const Dir& direction, float& near, float& far) {
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        if (d == 0.f) {
            if (o < -1.f || o > 1.f) {
                return false;
            }
            continue;
        }
        float a = (-1.f - o) / d;
        float b = (1.f - o) / d;
        if (a > b) {
            std::swap(a, b);
        }
        near = std::max(near, a);
        far = std::min(far, b);
    }
    return near <= far;
}

Pos along(const Pos& origin, const Dir& direction, const float t) {
    return Pos(origin.x + direction.x * t, origin.y + direction.y * t, origin.z + direction.z * t);
}

Dir normalised(const double x, const double y, const double z) {
    const double length = std::sqrt(x * x + y * y + z * z);
    return length > 0.0 ? Dir(float(x / length), float(y / length), float(z / length)) : Dir(0.f, 0.f, 1.f);
}

template <typename TField>
Dir gradientAt(const Pos& p, const float h, const TField& field) {
    const auto at = [&](const float dx, const float dy, const float dz) {
        return double(field(Pos(p.x + dx, p.y + dy, p.z + dz)));
    };
    return normalised(at(h, 0, 0) - at(-h, 0, 0), at(0, h, 0) - at(0, -h, 0), at(0, 0, h) - at(0, 0, -h));
}

float density(const VolumeFractalData& fractal, const Pos& p) {
    const float value = fractal.densityMap->getValue(p);
    return std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 0.f;
}

Optional<VolumeFractalHit> traceDistance(const VolumeFractalData& fractal, const Pos& origin, const Dir& direction,
                                         const float near, const float far) {
    const float speed = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    const int steps = std::max(fractal.raymarchingSteps, 1);
    // The cube is 2 units across.
    const float firstThreshold = std::max(fractal.cdgEpsilon, 1e-6f) * 2.f / float(steps);
    float threshold = firstThreshold;
    float t = near;
    bool hit = false;
    for (int round = 0; round < std::max(fractal.precisionSteps, 1); ++round) {
        hit = false;
        for (int step = 0; step < steps && t <= far; ++step) {
            const float distance = estimateFractalDistance(fractal, along(origin, direction, t));
            if (distance < threshold) {
                hit = true;
                break;
            }
            t += distance / speed;
        }
        if (!hit) {
            return {};
        }
        threshold *= 0.5f;
    }
    // The gradient is taken a little outside, where the estimate is smooth.
    const Pos outside = along(origin, direction, t - NORMAL_OFFSET * firstThreshold / speed);
    const auto field = [&fractal](const Pos& p) { return estimateFractalDistance(fractal, p); };
    return VolumeFractalHit{t, gradientAt(outside, NORMAL_STEP * firstThreshold, field)};
}

/// Of the face of the cube through which the ray enters at `near`; against the ray when it starts inside.
Dir entryNormal(const Pos& origin, const Dir& direction, const float near) {
    const Pos p = along(origin, direction, near);
    const float extents[] = {std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)};
    const int axis = int(std::max_element(extents, extents + 3) - extents);
    if (near <= 0.f || extents[axis] < 0.999f) {
        return normalised(-direction.x, -direction.y, -direction.z);
    }
    const float components[] = {p.x, p.y, p.z};
    float normal[] = {0.f, 0.f, 0.f};
    normal[axis] = components[axis] > 0.f ? 1.f : -1.f;
    return {normal[0], normal[1], normal[2]};
}

Optional<VolumeFractalHit> traceDensity(const VolumeFractalData& fractal, const Pos& origin, const Dir& direction,
                                        const float near, const float far) {
    if (!fractal.densityMap) {
        return {};
    }
    const float level = 1.f / std::max(fractal.valueAdaptivity, 1.f);
    const int steps = std::max(fractal.raymarchingSteps, 1);
    const float step = (far - near) / float(steps);
    float before = near;
    for (int i = 0; i <= steps; ++i) {
        const float t = near + step * float(i);
        if (density(fractal, along(origin, direction, t)) >= level) {
            // The crossing lies between the last point below the level and this one.
            float low = before, high = t;
            for (int round = 0; round < fractal.precisionSteps && i > 0; ++round) {
                const float middle = 0.5f * (low + high);
                (density(fractal, along(origin, direction, middle)) >= level ? high : low) = middle;
            }
            const Pos point = along(origin, direction, high);
            if (i == 0) {
                // Dense where the ray enters: the surface is the cube's own.
                return VolumeFractalHit{near, entryNormal(origin, direction, near)};
            }
            const Dir inward =
                gradientAt(point, std::max(step, 1e-4f), [&fractal](const Pos& p) { return density(fractal, p); });
            return VolumeFractalHit{high, Dir(-inward.x, -inward.y, -inward.z)};
        }
        before = t;
    }
    return {};
}

} // namespace

float estimateFractalDistance(const VolumeFractalData& fractal, const Pos& position) {
    const Vec p{position.x, position.y, position.z};
    if (fractal.fractalType == VolumeFractalData::MANDELBOX) {
        const double extent = mandelboxExtent(fractal.boxS);
        return float(mandelboxDistance(p * extent, fractal) / extent);
    }
    const int power = std::max(fractal.mandelbulbFormulaPower, 1);
    return float(mandelbulbDistance(p * MANDELBULB_EXTENT, power, fractal.iterationSteps) / MANDELBULB_EXTENT);
}

VolumeFractalData::~VolumeFractalData() = default;

Optional<VolumeFractalHit> intersectVolumeFractal(const VolumeFractalData& fractal, const Pos& origin,
                                                  const Dir& direction, const float maxDistance) {
    float near = 0.f;
    float far = maxDistance;
    if (!clipToCube(origin, direction, near, far)) {
        return {};
    }
    switch (fractal.fractalType) {
    case VolumeFractalData::MANDELBULB:
    case VolumeFractalData::MANDELBOX:
        return traceDistance(fractal, origin, direction, near, far);
    case VolumeFractalData::TEXMAP:
        return traceDensity(fractal, origin, direction, near, far);
    default:
        TAMRIX_STOP();
    }
}

} // namespace Tamrix
