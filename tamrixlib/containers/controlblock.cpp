#include "tamrixlib/containers/controlblock.h"

namespace Tamrix::Detail {

void ControlBlockBase::releaseShared() noexcept {
    if (strong.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        destroyObject();
    }
    releaseWeak();
}

void ControlBlockBase::releaseWeak() noexcept {
    if (weak.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        destroyBlock();
    }
}

} // namespace Tamrix::Detail
