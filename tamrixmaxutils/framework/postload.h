#pragma once

#include <host/paramblock.h>

class ILoad;

namespace Tamrix {

/// Brings the values of a block that was saved with `savedVersion` up to date.
using BlockConversion = void (*)(IParamBlock2& block, DWORD savedVersion);

/// For an object's Load: has its block converted once the whole scene is there.
void convertAfterLoad(ILoad& load, Animatable& owner, BlockConversion convert);

} // namespace Tamrix
