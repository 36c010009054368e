#include "tamrixlib/common/freedmemory.h"

#include <malloc.h>

namespace Tamrix {

void releaseFreedMemory() noexcept {
    // With no pad, which gives back the free chunks inside the heaps as well as their tops.
    malloc_trim(0);
}

} // namespace Tamrix
