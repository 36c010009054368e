#pragma once

#include "tamrixlib/containers/string.h"

namespace Tamrix {

/// Renders the current frame again from the main thread's queue, adding passes to the picture of the render state in
/// `file`, or to the one in memory when that is empty. Nothing happens unless the production renderer is ours.
void queueResume(const String& file);

} // namespace Tamrix
