#include "tamrixmaxshared/mtleditor.h"

#include <host/hold.h>
#include <host/interface.h>
#include <host/material.h>

namespace Tamrix::Utils {

void refreshMtlEditorSlots() {
    constexpr int SLOT_COUNT = 24;
    const SuspendAll suspend;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (MtlBase* material = GetCOREInterface()->GetMtlSlot(slot); IsMtl(material)) {
            material->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
        }
    }
}

} // namespace Tamrix::Utils
