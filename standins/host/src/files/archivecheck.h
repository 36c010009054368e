#pragma once

#include "standins/host/src/files/archive.h"

namespace HostStandin {

/// Throws HostError naming the first object that would be linked into a slot that expects another class, that lacks a
/// parameter block that its class makes, or whose block holds a number that is not finite. A file whose bytes were
/// edited and whose checksum was recomputed is refused here, before anything is made of it.
void checkSavedObjects(const std::vector<SavedObject>& objects);

} // namespace HostStandin
