#pragma once

#include "tamrixlib/containers/string.h"

#include <engine/api.h>

namespace Tamrix {

/// The %-sequences of the render stamp and what each is replaced with: every line is the sequence, `afterSequence`,
/// its meaning and `afterLine`; `beforeSequence` comes first on each line.
TAMRIXCORE_API String getRenderStampPlaceHolderHelp(const String& beforeSequence, const String& afterSequence,
                                                    const String& afterLine);

} // namespace Tamrix
