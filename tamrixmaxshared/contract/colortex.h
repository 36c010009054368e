#pragma once

// The map of one solid colour.

#include "tamrixlib/math/rgb.h"
#include "tamrixmaxshared/api.h"

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID COLOR_TEX_CLASS_ID(0x68426dca, 0x372362d4);

struct ColorTexParam {
    enum : ParamID {
        METHOD = 50,
        TEMPERATURE = 51,
        COLOR = 52,
        ALPHA = 56,
        MULTIPLIER = 57,
        COLOR_HDR = 58,
        HEX_COLOR = 59,
        INPUT_IS_LINEAR = 60,
    };
};

/// The values of ColorTexParam::METHOD.
struct ColorTexMethod {
    enum : int { SOLID = 0, HDR = 1, KELVIN = 2, HEX = 3 };
};

/// Lets the renderer take the colour once instead of evaluating the map at every point.
class TAMRIX_CONTRACT IColorTex {
public:
    /// As of the last Update: the colour times the multiplier, with the alpha in the fourth lane.
    virtual Rgb getColor() const = 0;

protected:
    virtual ~IColorTex() = default;
};

} // namespace Tamrix
