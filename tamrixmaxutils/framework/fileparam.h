#pragma once

#include "tamrixlib/containers/string.h"

#include <host/paramblock.h>

namespace Tamrix {

/// For EnumAuxFiles: tells the host's asset tracking of the file in a parameter, if there is one and `flags` ask for
/// it. When the host points the parameter to another file, it is set at `t`.
void reportFileParam(IParamBlock2& block, ParamID id, MaxSDK::AssetManagement::AssetType type,
                     AssetEnumCallback& callback, DWORD flags, TimeValue t = 0);

/// The same for a file that its class found it cannot read, for the reason `problem`: when the host finds the file,
/// the reason goes to the log as an error and a search for missing files leaves it out; when it does not, that search
/// counts it among them.
void reportUnreadableFileParam(IParamBlock2& block, ParamID id, MaxSDK::AssetManagement::AssetType type,
                               AssetEnumCallback& callback, DWORD flags, const String& problem);

} // namespace Tamrix
