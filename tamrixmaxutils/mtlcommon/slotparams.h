#pragma once

// The rows that a slot has in the parameter table of its material.

#include "tamrixmaxshared/contract/mapslot.h"

#include <host/paramdesc.h>

namespace Tamrix {

/// The rollouts that every material with a slot table has.
inline constexpr MapID BASIC_ROLLOUT = 54;
inline constexpr MapID MAPS_ROLLOUT = 44;

/// The slot's map, with its button in the list of maps.
ParamRow slotMapParam(const MapSlot& slot, MSTR name);
/// The caption is that of the slot's line in the list of maps.
ParamRow slotSwitchParam(const MapSlot& slot, MSTR name, MSTR caption);
/// Shown in per cent.
ParamRow slotAmountParam(const MapSlot& slot, MSTR name);
/// The amount of a bump slot is a plain multiplier.
ParamRow bumpAmountParam(const MapSlot& slot, MSTR name);

} // namespace Tamrix
