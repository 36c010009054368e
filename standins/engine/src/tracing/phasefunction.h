#pragma once

// How a medium sends on the light that it scatters.

#include "tamrixlib/math/matrix.h"
#include "tamrixlib/math/vector2.h"

#include <algorithm>

namespace Tamrix::Engine {

/// The phase function of Henyey and Greenstein. It is sampled exactly, so a sample's weight is 1.
class PhaseFunction {
public:
    /// `directionality` is the mean cosine between the light's way in and its way out.
    PhaseFunction(const Dir& travel, const float directionality) : travel(travel), g(directionality) {}

    /// By solid angle, for light that goes on in `direction`.
    float eval(const Dir& direction) const { return evalByCosine(dot(travel, direction)); }

    Dir sample(const Vector2 random) const {
        float cosine = 1.f - 2.f * random.x;
        if (std::fabs(g) > ISOTROPIC) {
            const float ratio = (1.f - g * g) / (1.f - g + 2.f * g * random.x);
            cosine = (1.f + g * g - ratio * ratio) / (2.f * g);
        }
        cosine = std::clamp(cosine, -1.f, 1.f);
        const float sine = std::sqrt(std::max(1.f - cosine * cosine, 0.f));
        const float angle = 2.f * PI * random.y;
        return normalize(Matrix33::basisAround(travel) * Dir(sine * std::cos(angle), sine * std::sin(angle), cosine));
    }

private:
    static constexpr float ISOTROPIC = 1e-3f;

    float evalByCosine(const float cosine) const {
        const float denominator = 1.f + g * g - 2.f * g * cosine;
        return (1.f - g * g) / (4.f * PI * denominator * std::sqrt(denominator));
    }

    Dir travel;
    float g;
};

} // namespace Tamrix::Engine
