#pragma once

#include "tamrixlib/utility/function.h"

#include <host/paramblock.h>

class ILoad;

namespace Tamrix {

/// For an object's Load: has `step` run once the whole scene is there.
void runAfterLoad(ILoad& load, Function<void()> step);

/// Brings the values of a block that was saved with `savedVersion` up to date.
using BlockConversion = void (*)(IParamBlock2& block, DWORD savedVersion);

/// For an object's Load: has its block converted once the whole scene is there.
void convertAfterLoad(ILoad& load, Animatable& owner, BlockConversion convert);

} // namespace Tamrix
