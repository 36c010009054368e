#include "tamrixmax/interactive/referenceslots.h"

namespace Tamrix {

ReferenceSlots::ReferenceSlots(const int reservedCount) : reservedCount(reservedCount) {
    for (int slot = 0; slot < reservedCount; ++slot) {
        references.push(nullptr);
    }
}

int ReferenceSlots::find(ReferenceTarget* const target) const {
    const auto found = slotOf.find(target);
    return found == slotOf.end() ? -1 : found->second;
}

int ReferenceSlots::acquire() {
    if (freeReferenceSlots.isEmpty()) {
        references.push(nullptr);
        return references.size() - 1;
    }
    return freeReferenceSlots.pop();
}

void ReferenceSlots::set(const int slot, ReferenceTarget* const target) {
    ReferenceTarget* const former = std::exchange(references[slot], target);
    slotOf.erase(former);
    if (target) {
        slotOf[target] = slot;
    } else if (former && slot >= reservedCount) {
        freeReferenceSlots.push(slot);
    }
}

} // namespace Tamrix
