#pragma once

// The undo records of parameter blocks. References need none of their own.

#include "standins/host/src/params/storage.h"

#include <host/hold.h>

namespace HostStandin {

/// Before the value changes.
RestoreObj* newValueRestore(IParamBlock2& block, ParamEntry entry);
/// These two after the table has changed.
RestoreObj* newInsertRestore(IParamBlock2& block, int param, int at, int count);
RestoreObj* newEraseRestore(IParamBlock2& block, int param, int at, ParamEntries erased);

/// Tells the accessor and the dependents of a value that undo or redo has changed.
void announceReplayed(IParamBlock2& block, ParamEntry entry);

} // namespace HostStandin
