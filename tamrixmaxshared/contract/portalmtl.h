#pragma once

// The material of an opening through which the environment shines. The renderer reads nothing from it.

#include <host/types.h>

namespace Tamrix {

inline constexpr Class_ID PORTAL_MTL_CLASS_ID(0x76666506, 0x448ade9d);

} // namespace Tamrix
