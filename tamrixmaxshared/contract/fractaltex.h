#pragma once

// The map that shows an escape-time fractal over its coordinates. Only developers are offered it.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID FRACTAL_TEX_CLASS_ID(0x4F64749D, 0x11711D2B);

struct FractalTexParam {
    enum : ParamID {
        TYPE = 0,
        ITERATIONS = 1,
        POWER = 2,
        MANDELRECT_S = 3,
        MANDELRECT_R = 4,
        MANDELRECT_F = 5,
        JULIA_REAL = 6,
        JULIA_IMAGINARY = 7,
    };
};

enum class FractalType { MANDELBROT = 0, MANDELBOX = 1, JULIA = 2 };

} // namespace Tamrix
