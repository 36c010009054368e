#pragma once

#include <host/paramblock.h>

namespace Tamrix {

/// For EnumAuxFiles: tells the host's asset tracking of the file in a parameter, if there is one and `flags` ask for
/// it. When the host points the parameter to another file, it is set at `t`.
void reportFileParam(IParamBlock2& block, ParamID id, MaxSDK::AssetManagement::AssetType type,
                     AssetEnumCallback& callback, DWORD flags, TimeValue t = 0);

} // namespace Tamrix
