#pragma once

#include <host/paramblock.h>

namespace Tamrix {

inline constexpr DWORD SUN_VERSION = 1002;

/// A BlockConversion. It also turns the sun's nodes, for a scene that kept their direction in the block.
void convertOldSun(IParamBlock2& block, DWORD savedVersion);

} // namespace Tamrix
