#pragma once

#include <host/types.h>

class Texmap;

namespace Tamrix {

/// Puts maps of ours in the place of those of the host that need its own renderer. The tree is changed, so it must be
/// a private clone. Answers its new root; the former one may be gone.
Texmap* substituteMaps(Texmap* root, TimeValue t);

} // namespace Tamrix
