#pragma once

#include <host/paramblock.h>

namespace Tamrix {

inline constexpr DWORD CAMERA_MOD_BLOCK_VERSION = 5657;

void convertOldCameraMod(IParamBlock2& block, DWORD savedVersion);

} // namespace Tamrix
