#pragma once

#include "tamrixlib/math/float4.h"
#include "tamrixmaxshared/contract/mixtex.h"

namespace Tamrix {

/// Blends `top` over `bottom` lane by lane as the operation does, and weighs the outcome against `bottom` by
/// `amount`. With `inSRgb` the operations that image editors compute on encoded values are computed on encoded values.
Float4 blendLayers(MixOperation operation, bool inSRgb, const Float4& bottom, const Float4& top, float amount);

} // namespace Tamrix
