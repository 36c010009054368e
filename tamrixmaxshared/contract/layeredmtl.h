#pragma once

// The material that lays others over a base.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID LAYERED_MTL_CLASS_ID(0x65486584, 0x8425554e);

/// The base, as a sub-material.
inline constexpr int LAYERED_MTL_BASE_SLOT = 0;

} // namespace Tamrix
