#pragma once

#include <host/paramblock.h>

namespace Tamrix {

inline constexpr DWORD CAMERA_BLOCK_VERSION = 68458;

void convertOldCamera(IParamBlock2& block, DWORD savedVersion);

} // namespace Tamrix
