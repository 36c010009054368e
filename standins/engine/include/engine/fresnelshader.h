#pragma once

#include <engine/api.h>

namespace Tamrix {

/// The share of unpolarised light that a smooth dielectric reflects.
struct TAMRIXCORE_API FresnelShader {
    /// That of the far side over that of the near side.
    float ior = 1.f;

    /// For the cosine of the angle of incidence. 1 beyond the critical angle.
    float eval(float cosine) const;
};

} // namespace Tamrix
