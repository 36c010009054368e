#pragma once

// Reading parameter blocks into the base library's types.

#include "tamrixlib/containers/string.h"
#include "tamrixlib/math/rgb.h"

#include <host/paramblock.h>

namespace Tamrix::Utils {

/// Null when the object is null or has no such block.
IParamBlock2* getParamBlockByIndex(Animatable* object, int index);

/// A colour or a point from whichever of the object's blocks has it, with 1 in the fourth lane. Black when none does.
Rgb getParamPoint3(ReferenceTarget* object, ParamID id, TimeValue t);

/// Of a text or a file name; empty for any other parameter.
String getParamString(const IParamBlock2* block, ParamID id, TimeValue t, Interval* valid = nullptr, int tabIndex = 0);

} // namespace Tamrix::Utils
