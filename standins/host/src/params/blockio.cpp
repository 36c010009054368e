// A block is saved by parameter id, so that rows may be added, moved and dropped from one release to the next.

#include "standins/host/src/params/blockdescs.h"
#include "standins/host/src/params/storage.h"

#include <host/bitmap.h>
#include <host/saveload.h>
#include <host/scenefile.h>

using namespace HostStandin;
using namespace MaxSDK::AssetManagement;
using Storage = IParamBlock2::Storage;

namespace {

constexpr USHORT HEADER_CHUNK = 1;
constexpr USHORT PARAM_CHUNK = 2;

IOResult saveValue(ISave& save, const ParamStorage kind, const PB2Value& value) {
    switch (kind) {
    case ParamStorage::INTEGER:
        return save.WriteValue(value.i);
    case ParamStorage::FLOAT:
        return save.WriteValue(value.f);
    case ParamStorage::POINT3:
    case ParamStorage::POINT4:
        return save.WriteValues(value.p, value.alpha);
    case ParamStorage::STRING:
        return save.WriteValue(value.s);
    case ParamStorage::ASSET:
        return save.WriteValues(value.asset.GetFileName(), int{value.asset.GetType()});
    case ParamStorage::BITMAP: {
        const IOResult result = save.WriteValue(BYTE{value.bm != nullptr});
        return value.bm && result == IO_OK ? value.bm->bi.Save(&save) : result;
    }
    case ParamStorage::REFERENCE:
        return IO_OK;
    }
    return IO_ERROR;
}

IOResult loadAsset(ILoad& load, AssetUser& asset) {
    MSTR name;
    int type = 0;
    if (load.ReadValues(name, type) != IO_OK || type < kOtherAsset || type > kRenderOutput) {
        return IO_ERROR;
    }
    asset = IAssetManager::GetInstance()->GetAsset(name, static_cast<AssetType>(type));
    return IO_OK;
}

IOResult loadBitmap(ILoad& load, std::shared_ptr<PBBitmap>& bitmap) {
    BYTE present = 0;
    const IOResult result = load.ReadValue(present);
    bitmap = present ? std::make_shared<PBBitmap>() : nullptr;
    return present ? bitmap->bi.Load(&load) : result;
}

IOResult loadValue(ILoad& load, const ParamStorage kind, PB2Value& value) {
    switch (kind) {
    case ParamStorage::INTEGER:
        return load.ReadValue(value.i);
    case ParamStorage::FLOAT:
        return load.ReadValue(value.f);
    case ParamStorage::POINT3:
    case ParamStorage::POINT4:
        return load.ReadValues(value.p, value.alpha);
    case ParamStorage::STRING:
        return load.ReadValue(value.s);
    case ParamStorage::ASSET:
        return loadAsset(load, value.asset);
    case ParamStorage::BITMAP:
        return loadBitmap(load, value.bm);
    case ParamStorage::REFERENCE:
        return IO_OK;
    }
    return IO_ERROR;
}

IOResult saveParam(ISave& save, Storage& storage, const int param) {
    const ParamDef& def = storage.definition(param);
    std::vector<int> slots;
    for (int index = 0; index < storage.count(param); ++index) {
        slots.push_back(storage.slotOf({param, index}));
    }
    save.BeginChunk(PARAM_CHUNK);
    IOResult result = save.WriteValues(def.ID, int{def.type}, slots);
    for (int index = 0; index < storage.count(param) && result == IO_OK; ++index) {
        result = saveValue(save, storage_of(def.type), storage.value({param, index}));
    }
    save.EndChunk();
    return result;
}

/// Whether values that were saved with another type still mean the same.
bool isLoadableAs(const int savedType, const ParamType2 type) {
    if (savedType < 0 || savedType > (TYPE_FRGBA | TYPE_TAB) || storage_of(type) == ParamStorage::REFERENCE) {
        return savedType == type;
    }
    const auto saved = static_cast<ParamType2>(savedType);
    return is_tab(saved) == is_tab(type) && storage_of(saved) == storage_of(type);
}

IOResult loadHeader(ILoad& load, Storage& storage) {
    BlockIdentity identity;
    DWORD version = 0;
    int slotCount = 0;
    if (load.ReadValues(identity.superClassId, identity.classId, identity.id, identity.name, version, slotCount) !=
            IO_OK ||
        slotCount < 0) {
        return IO_ERROR;
    }
    ParamBlockDesc2* desc = findBlockDesc(identity);
    if (!desc) {
        return IO_ERROR;
    }
    storage.describe(*desc);
    storage.setSlotCount(slotCount);
    storage.loadedInfo.emplace().version = version;
    return IO_OK;
}

/// A parameter that the description no longer has, or has with another kind of value, is skipped.
IOResult loadParam(ILoad& load, Storage& storage) {
    ParamID id = 0;
    int type = 0;
    std::vector<int> slots;
    if (!storage.desc || load.ReadValues(id, type, slots) != IO_OK) {
        return IO_ERROR;
    }
    const int param = storage.desc->IDtoIndex(id);
    if (param < 0 || !isLoadableAs(type, storage.definition(param).type)) {
        return IO_OK;
    }
    const ParamDef& def = storage.definition(param);
    if (!is_tab(def.type) && slots.size() != 1) {
        return IO_ERROR;
    }

    storage.resize(param, static_cast<int>(slots.size()));
    for (ParamEntry entry{param, 0}; entry.index < storage.count(param); ++entry.index) {
        const int slot = slots[entry.index];
        if (slot >= storage.slotCount() || loadValue(load, storage_of(def.type), storage.value(entry)) != IO_OK) {
            return IO_ERROR;
        }
        if (slot >= 0) {
            storage.assignSlot(entry, slot);
        }
    }
    storage.loadedInfo->loaded.push_back(id);
    return IO_OK;
}

/// Lets go of the targets of parameters that were not loaded, before the plug-ins' callbacks look at the block.
class DropStrayTargets final : public PostLoadCallback {
public:
    explicit DropStrayTargets(IParamBlock2& block) : block(block) {}

    int Priority() override { return 0; }

    void proc(ILoad*) override {
        const std::unique_ptr<PostLoadCallback> self(this);
        for (int slot = 0; slot < block.NumRefs(); ++slot) {
            if (!block.storage().entryOf(slot)) {
                block.DeleteReference(slot);
            }
        }
    }

private:
    IParamBlock2& block;
};

} // namespace

IOResult IParamBlock2::Save(ISave* save) {
    const OlderRelease release = values->savesAs.value_or(OlderRelease{GetVersion(), {}});
    const BlockIdentity identity = identityOf(*GetDesc());
    IOResult result = save->WriteChunk(HEADER_CHUNK, identity.superClassId, identity.classId, identity.id,
                                       identity.name, release.version, values->slotCount());
    for (int param = 0; param < values->paramCount() && result == IO_OK; ++param) {
        const ParamDef& def = values->definition(param);
        if (!(def.flags & P_TRANSIENT) && std::ranges::count(release.withoutParams, def.ID) == 0) {
            result = saveParam(*save, *values, param);
        }
    }
    return result;
}

IOResult IParamBlock2::Load(ILoad* load) {
    const IOResult result = load->ReadChunks([&](const USHORT id) {
        return id == HEADER_CHUNK ? loadHeader(*load, *values) : id == PARAM_CHUNK ? loadParam(*load, *values) : IO_OK;
    });
    if (NumRefs() > 0) {
        load->RegisterPostLoadCallback(new DropStrayTargets(*this));
    }
    return GetDesc() ? result : IO_ERROR;
}

void HostStandin::saveAsVersion(IParamBlock2& block, const DWORD version, std::vector<ParamID> withoutParams) {
    block.storage().savesAs = OlderRelease{version, std::move(withoutParams)};
}
