#include <host/material.h>
#include <host/saveload.h>
#include <host/texturedisplay.h>
#include <host/uvgen.h>

namespace {

constexpr USHORT IDENTITY_CHUNK = 0x4001;

MSTR numbered(const char* word, const int slot) {
    return MSTR::FromUTF8(word + std::to_string(slot + 1));
}

} // namespace

MSTR ISubMap::GetSubTexmapSlotName(const int slot) {
    return numbered("Map ", slot);
}

MtlBase::MtlBase() = default;
MtlBase::~MtlBase() = default;

MtlBase& MtlBase::operator=(const MtlBase& other) {
    name = other.name;
    mtlFlags = other.mtlFlags;
    gbufID = other.gbufID;
    return *this;
}

void MtlBase::SetName(const MSTR& newName) {
    name = newName;
    NotifyDependents(FOREVER, PART_ALL, REFMSG_NODE_NAMECHANGE, NOTIFY_ALL, FALSE);
}

MSTR MtlBase::GetFullName() {
    return name + u" ( " + ClassName() + u" )";
}

void MtlBase::SetMtlFlag(const int mask, const BOOL on) {
    mtlFlags = on ? mtlFlags | mask : mtlFlags & ~mask;
}

ULONG MtlBase::Requirements(const int subMtlNum) {
    ULONG requirements = LocalRequirements(subMtlNum);
    for (int slot = 0; slot < NumSubTexmaps(); ++slot) {
        if (Texmap* map = GetSubTexmap(slot); map && SubTexmapOn(slot)) {
            requirements |= map->Requirements(subMtlNum);
        }
    }
    return requirements;
}

MtlBase* MtlBase::GetActiveMB() {
    return static_cast<MtlBase*>(GetAnimByHandle(activeMap));
}

void MtlBase::SetActiveMB(MtlBase* map) {
    activeMap = GetHandleByAnim(map);
}

void* MtlBase::GetProperty(const ULONG id) {
    if (id != PROPID_SIMPLE_MATERIAL) {
        return ReferenceTarget::GetProperty(id);
    }
    if (!viewportMaterial) {
        viewportMaterial = std::make_unique<ISimpleMaterial>();
    }
    return viewportMaterial.get();
}

void MtlBase::BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) {
    auto* original = dynamic_cast<MtlBase*>(from);
    auto* clone = dynamic_cast<MtlBase*>(to);
    if (original && clone) {
        *clone = *original;
    }
    ReferenceTarget::BaseClone(from, to, remap);
}

IOResult MtlBase::Save(ISave* save) {
    return save->WriteChunk(IDENTITY_CHUNK, name, mtlFlags, gbufID);
}

IOResult MtlBase::Load(ILoad* load) {
    return load->ReadChunks(
        [&](const USHORT id) { return id == IDENTITY_CHUNK ? load->ReadValues(name, mtlFlags, gbufID) : IO_OK; });
}

MSTR Mtl::GetSubMtlSlotName(const int slot) {
    return numbered("Material ", slot);
}

ULONG Mtl::Requirements(const int subMtlNum) {
    ULONG requirements = MtlBase::Requirements(subMtlNum);
    for (int slot = 0; slot < NumSubMtls(); ++slot) {
        if (Mtl* material = GetSubMtl(slot)) {
            requirements |= material->Requirements(subMtlNum);
        }
    }
    return requirements;
}

void Texmap::InitSlotType(const int slotType) {
    if (UVGen* coordinates = GetTheUVGen()) {
        coordinates->InitSlotType(slotType);
    }
    for (int slot = 0; slot < NumSubTexmaps(); ++slot) {
        if (Texmap* map = GetSubTexmap(slot)) {
            map->InitSlotType(slotType);
        }
    }
}
