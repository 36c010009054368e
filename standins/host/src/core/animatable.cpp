#include "standins/host/src/core/lasting.h"

#include <host/assets.h>
#include <host/classdesc.h>
#include <host/paramblock.h>

#include <mutex>
#include <vector>

namespace {

/// Handles are handed out in order and never again, so each is the place of its object in a list. That of an object
/// that is gone is null; the list grows by a pointer for every object made.
struct HandleTable {
    std::mutex mutex;
    std::vector<Animatable*> living{nullptr};
};

AnimHandle enter(Animatable* anim) {
    auto& table = HostStandin::lasting<HandleTable>();
    const std::scoped_lock lock(table.mutex);
    table.living.push_back(anim);
    return table.living.size() - 1;
}

auto hasIds(const Class_ID classId, const SClass_ID superClassId, const DWORD subId) {
    return [=](const AppDataChunk& chunk) {
        return chunk.classID == classId && chunk.superClassID == superClassId && chunk.subID == subId;
    };
}

} // namespace

Animatable::Animatable() : animHandle(enter(this)) {}

Animatable::~Animatable() {
    auto& table = HostStandin::lasting<HandleTable>();
    const std::scoped_lock lock(table.mutex);
    table.living[animHandle] = nullptr;
}

Animatable* Animatable::GetAnimByHandle(const AnimHandle handle) {
    auto& table = HostStandin::lasting<HandleTable>();
    const std::scoped_lock lock(table.mutex);
    return handle < table.living.size() ? table.living[handle] : nullptr;
}

void Animatable::ClearFlagInAllAnimatables(const DWORD mask) {
    auto& table = HostStandin::lasting<HandleTable>();
    const std::scoped_lock lock(table.mutex);
    for (Animatable* anim : table.living) {
        if (anim) {
            anim->ClearAFlag(mask);
        }
    }
}

void Animatable::GetClassName(MSTR& name) {
    ClassDesc* desc = ClassDirectory::GetInstance().FindClass(SuperClassID(), ClassID());
    name = desc ? desc->ClassName() : u"Animatable";
}

MSTR Animatable::ClassName() {
    MSTR name;
    GetClassName(name);
    return name;
}

BOOL Animatable::IsAnimated() {
    const int count = NumSubs();
    for (int i = 0; i < count; ++i) {
        if (Animatable* sub = SubAnim(i); sub && sub->IsAnimated()) {
            return TRUE;
        }
    }
    return FALSE;
}

IParamBlock2* Animatable::GetParamBlockByID(const BlockID id) {
    for (int i = 0; i < NumParamBlocks(); ++i) {
        if (IParamBlock2* block = GetParamBlock(i); block && block->ID() == id) {
            return block;
        }
    }
    return nullptr;
}

void Animatable::EnumAuxFiles(AssetEnumCallback&, const DWORD flags) {
    if (flags & FILE_ENUM_CHECK_AWORK1) {
        SetAFlag(A_WORK1);
    }
}

void Animatable::AddAppDataChunk(AppDataChunk chunk) {
    RemoveAppDataChunk(chunk.classID, chunk.superClassID, chunk.subID);
    appData.push_back(std::move(chunk));
}

const AppDataChunk* Animatable::GetAppDataChunk(const Class_ID classId, const SClass_ID superClassId,
                                                const DWORD subId) const {
    const auto found = std::ranges::find_if(appData, hasIds(classId, superClassId, subId));
    return found == appData.end() ? nullptr : &*found;
}

BOOL Animatable::RemoveAppDataChunk(const Class_ID classId, const SClass_ID superClassId, const DWORD subId) {
    return std::erase_if(appData, hasIds(classId, superClassId, subId)) > 0;
}
