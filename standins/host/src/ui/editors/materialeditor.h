#pragma once

#include <vector>

class MtlBase;
class ReferenceMaker;

namespace HostStandin {

/// Shows a slot's material or map once the current message has been handled, with a way back to the slot's owner.
void descendLater(MtlBase& child, const ReferenceMaker* owner);

/// What the material editor's sample slots hold.
std::vector<MtlBase*> filledSampleSlots();

} // namespace HostStandin
