#pragma once

// Reaching into materials of any class.

#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/function.h"

#include <host/paramtype.h>

class IParamBlock2;
class MtlBase;
class Texmap;

namespace Tamrix::Utils {

/// Visits each map below a material and its sub-materials once. False when `visit` stopped the walk by answering false.
bool forEachMtlBase(MtlBase* root, const Function<bool(Texmap*)>& visit);

/// The id of the parameter with that script name. Without one it is -1, for which the block has no index.
ParamID getParamIdByName(const IParamBlock2* block, const String& name);

} // namespace Tamrix::Utils
