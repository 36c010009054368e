#pragma once

#include "tamrixlib/io/path.h"
#include "tamrixlib/utility/optional.h"

#include <host/types.h>

namespace Tamrix {

struct SkyParams;

/// Writes a panorama of the sky under the scene's first sun into the temporary folder, for the realistic viewports.
/// Empty when that fails.
Optional<Io::Path> writeSkyPreview(const SkyParams& params, TimeValue t);

} // namespace Tamrix
