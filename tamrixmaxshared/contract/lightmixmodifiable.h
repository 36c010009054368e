#pragma once

#include "tamrixlib/math/rgb.h"
#include "tamrixmaxshared/api.h"

namespace Tamrix {

/// An emitter into which the renderer can bake a LightMix adjustment.
class TAMRIX_CONTRACT LightmixModifiable {
public:
    /// Folds both into the emitter's own parameters, at the current time.
    virtual void bakeLightMix(const Rgb& color, float multiplier) = 0;

protected:
    virtual ~LightmixModifiable() = default;
};

} // namespace Tamrix
