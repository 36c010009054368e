#include <host/modifier.h>

#include "standins/host/src/scene/undo.h"

#include <host/saveload.h>

namespace {

constexpr USHORT FLAGS_CHUNK = 1;
constexpr DWORD SAVED_FLAGS[] = {A_MOD_DISABLED, A_MOD_DISABLED_INVIEWS, A_MOD_DISABLED_INRENDER};

DWORD savedFlagsOf(const Animatable& modifier) {
    DWORD flags = 0;
    for (const DWORD flag : SAVED_FLAGS) {
        flags |= modifier.TestAFlag(flag) ? flag : 0;
    }
    return flags;
}

void setSavedFlags(Animatable& modifier, const DWORD flags) {
    for (const DWORD flag : SAVED_FLAGS) {
        modifier.ClearAFlag(flag);
        modifier.SetAFlag(flags & flag);
    }
}

void switchFlag(Modifier& modifier, const DWORD flag, const bool on) {
    const DWORD flags = (savedFlagsOf(modifier) & ~flag) | (on ? flag : 0);
    HostStandin::changeUndoably(modifier, flags, [](Modifier& changed, DWORD& other) {
        setSavedFlags(changed, std::exchange(other, savedFlagsOf(changed)));
        changed.NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    });
}

} // namespace

int Modifier::Display(const TimeValue t, INode* node, ViewExp* view, const int flags, ModContext*) {
    return Display(t, node, view, flags);
}

void Modifier::GetWorldBoundBox(const TimeValue t, INode* node, ViewExp* view, Box3& box, ModContext*) {
    GetWorldBoundBox(t, node, view, box);
}

void Modifier::EnableMod() {
    switchFlag(*this, A_MOD_DISABLED, false);
}

void Modifier::DisableMod() {
    switchFlag(*this, A_MOD_DISABLED, true);
}

void Modifier::EnableModInRender() {
    switchFlag(*this, A_MOD_DISABLED_INRENDER, false);
}

void Modifier::DisableModInRender() {
    switchFlag(*this, A_MOD_DISABLED_INRENDER, true);
}

void Modifier::BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) {
    setSavedFlags(*to, savedFlagsOf(*from));
    BaseObject::BaseClone(from, to, remap);
}

IOResult Modifier::Save(ISave* save) {
    return save->WriteChunk(FLAGS_CHUNK, savedFlagsOf(*this));
}

IOResult Modifier::Load(ILoad* load) {
    DWORD flags = 0;
    const IOResult result =
        load->ReadChunks([&](const USHORT chunk) { return chunk == FLAGS_CHUNK ? load->ReadValues(flags) : IO_OK; });
    setSavedFlags(*this, flags);
    return result;
}
