#include "tamrixlib/math/scalar.h"

#include <engine/fresnelshader.h>

#include <cmath>

namespace Tamrix {

float FresnelShader::eval(const float cosine) const {
    if (ior == 1.f) {
        return 0.f;
    }
    const float cosIncident = saturate(std::fabs(cosine));
    const float sinTransmittedSquared = (1.f - sqr(cosIncident)) / sqr(ior);
    if (!(sinTransmittedSquared < 1.f)) {
        return 1.f;
    }
    const float cosTransmitted = std::sqrt(1.f - sinTransmittedSquared);
    const float perpendicular = (cosIncident - ior * cosTransmitted) / (cosIncident + ior * cosTransmitted);
    const float parallel = (ior * cosIncident - cosTransmitted) / (ior * cosIncident + cosTransmitted);
    return (sqr(perpendicular) + sqr(parallel)) / 2.f;
}

} // namespace Tamrix
