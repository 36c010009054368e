#include "standins/host/src/rendering/targetlist.h"

namespace HostStandin {
namespace {

constexpr USHORT COUNT_CHUNK = 1;
constexpr int MAX_SLOTS = 1 << 20;

} // namespace

TargetList::TargetList(const MCHAR* name, const int fixedCount)
    : Subsystem(name, Stage::RENDERING), fixedCount(fixedCount), slots(fixedCount) {}

bool TargetList::add(ReferenceTarget* target) {
    if (!target || FindRef(target) >= 0) {
        return false;
    }
    slots.push_back(nullptr);
    return ReplaceReference(NumRefs() - 1, target) == REF_SUCCEED;
}

bool TargetList::remove(ReferenceTarget* target) {
    const int index = target ? FindRef(target) : -1;
    return index >= 0 && DeleteReference(index) == REF_SUCCEED;
}

void TargetList::clearScene() {
    DeleteAllRefsFromMe();
    slots.assign(fixedCount, nullptr);
}

IOResult TargetList::Save(ISave* save) {
    return save->WriteChunk(COUNT_CHUNK, NumRefs()) == IO_OK ? saveSettings(*save) : IO_ERROR;
}

IOResult TargetList::Load(ILoad* load) {
    return load->ReadChunks([&](const USHORT id) {
        if (id != COUNT_CHUNK) {
            return id == SETTINGS_CHUNK ? loadSettings(*load) : IO_OK;
        }
        int count = 0;
        if (load->ReadValue(count) != IO_OK || count < NumRefs() || count > MAX_SLOTS) {
            return IO_ERROR;
        }
        slots.resize(count);
        return IO_OK;
    });
}

} // namespace HostStandin
