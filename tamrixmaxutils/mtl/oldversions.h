#pragma once

#include <host/types.h>

class IParamBlock2;

namespace Tamrix {

/// Raise it with every change that saved scenes have to be converted for.
inline constexpr DWORD MTL_BLOCK_VERSION = 1983723;

/// Rewrites the values of a main material from an older scene, so that it looks as it did then.
void convertOldMtl(IParamBlock2& block, DWORD savedVersion);

} // namespace Tamrix
