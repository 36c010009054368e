#pragma once

// The material that lays others over a base.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID LAYERED_MTL_CLASS_ID(0x65486584, 0x8425554e);

/// The base, as a sub-material.
inline constexpr int LAYERED_MTL_BASE_SLOT = 0;

/// Each of the tables has an entry per layer.
inline constexpr int LAYERED_MTL_LAYER_COUNT = 10;

struct LayeredMtlParam {
    enum : ParamID {
        BASE_MTL = 1000,
        LAYERS = 1001,
        /// Fractions.
        AMOUNTS = 1002,
        /// The layers' masks.
        MIXMAPS = 1003,
        LAYERS_ON = 1004,
        MASKS_ON = 1005,
        /// Fractions: how much of each mask counts, the rest being white.
        MASK_AMOUNTS = 1006,
        MATERIAL_LIBRARY_ID = 1007,
    };
};

} // namespace Tamrix
