#pragma once

#include "tamrixlib/containers/arrayview.h"
#include "tamrixmaxshared/contract/mapslot.h"

namespace Tamrix {

/// One slot for a map, as the material editor shows it.
struct MtlSlotInfo {
    static constexpr MapID NO_BUTTON = 0;

    MapSlot slot = {};
    const MCHAR* label = u"";
    /// The rollout that has the slot's small button.
    MapID buttonRollout = NO_BUTTON;
};

/// All slots of a class, in the order of their numbers. Reserved ones at the end have empty rows.
using SlotTable = ArrayView<const MtlSlotInfo>;

/// For a static_assert beside a table.
constexpr bool isInSlotOrder(const SlotTable table) {
    for (int i = 0; i < table.size(); ++i) {
        if (table[i].slot.texmap != MapSlot::NONE && table[i].slot.index != i) {
            return false;
        }
    }
    return true;
}

/// The control id of a slot's small button.
constexpr int mapButtonId(const MapSlot& slot) {
    constexpr int FIRST_ID = 2000;
    return FIRST_ID + slot.index;
}

} // namespace Tamrix
