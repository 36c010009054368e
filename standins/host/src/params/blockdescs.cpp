#include "standins/host/src/params/blockdescs.h"

#include "standins/host/src/core/lasting.h"

#include <host/hold.h>
#include <host/paramblock.h>

#include <mutex>

using namespace HostStandin;

namespace {

struct BlockDescs {
    std::vector<ParamBlockDesc2*> all;
    /// Guards every description's views: workers change their clones while rollouts open and close.
    std::recursive_mutex viewMutex;
};

std::unique_lock<std::recursive_mutex> lockViews() {
    return std::unique_lock(lasting<BlockDescs>().viewMutex);
}

} // namespace

BlockIdentity HostStandin::identityOf(const ParamBlockDesc2& desc) {
    const BlockHeader& header = desc.Header();
    ClassDesc2* owner = header.classDesc;
    return {owner ? owner->SuperClassID() : 0, owner ? owner->ClassID() : Class_ID(), header.id, header.name};
}

ParamBlockDesc2* HostStandin::findBlockDesc(const BlockIdentity& identity) {
    if (ClassDesc* owner = ClassDirectory::GetInstance().FindClass(identity.superClassId, identity.classId)) {
        auto* withBlocks = dynamic_cast<ClassDesc2*>(owner);
        return withBlocks ? withBlocks->GetParamBlockDescByID(identity.id) : nullptr;
    }
    const auto& all = lasting<BlockDescs>().all;
    const auto found = std::ranges::find_if(all, [&](const ParamBlockDesc2* desc) {
        return desc->Header().id == identity.id && desc->Header().name == identity.name;
    });
    return found == all.end() ? nullptr : *found;
}

ParamBlockDesc2::ParamBlockDesc2(BlockHeader header, const std::span<const ParamRow> rows)
    : blockHeader(std::move(header)) {
    defs.reserve(rows.size());
    for (const ParamRow& row : rows) {
        AddParam(row);
    }
    SetClassDesc(std::exchange(blockHeader.classDesc, nullptr));
    lasting<BlockDescs>().all.push_back(this);
}

ParamBlockDesc2::~ParamBlockDesc2() {
    SetClassDesc(nullptr);
    std::erase(lasting<BlockDescs>().all, this);
}

void ParamBlockDesc2::AddParam(const ParamRow& row) {
    const ParamDef& def = row.definition();
    if (!indices.emplace(def.ID, Count()).second) {
        throw std::logic_error("The block " + blockHeader.name.ToUTF8() + " declares the parameter id " +
                               std::to_string(def.ID) + " twice");
    }
    defs.push_back(def);
}

void ParamBlockDesc2::SetClassDesc(ClassDesc2* classDesc) {
    if (ClassDesc2* former = std::exchange(blockHeader.classDesc, classDesc)) {
        std::erase(former->blockDescs, this);
    }
    if (classDesc) {
        classDesc->blockDescs.push_back(this);
    }
}

int ParamBlockDesc2::IDtoIndex(const ParamID id) const {
    const auto found = indices.find(id);
    return found == indices.end() ? -1 : found->second;
}

int ParamBlockDesc2::NameToIndex(const MCHAR* name) const {
    const auto found = std::ranges::find_if(
        defs, [name](const ParamDef& def) { return !(def.flags & P_OBSOLETE) && def.int_name.EqualsNoCase(name); });
    return found == defs.end() ? -1 : static_cast<int>(found - defs.begin());
}

const ParamDef& ParamBlockDesc2::GetParamDef(const ParamID id) const {
    const int index = IDtoIndex(id);
    if (index < 0) {
        throw MaxSDK::Util::OutOfRangeException();
    }
    return defs[index];
}

void ParamBlockDesc2::InvalidateUI(const ParamID id, int /*tabIndex*/) {
    const auto lock = lockViews();
    for (ParamView* view : Views()) {
        view->invalidateParam(id);
    }
}

void ParamBlockDesc2::InvalidateUI(const IParamBlock2& block, const ParamID id) {
    const auto lock = lockViews();
    for (ParamView* view : Views()) {
        if (view->shownBlock() == &block) {
            view->invalidateParam(id);
        }
    }
}

void ParamBlockDesc2::AttachView(ParamView* view) {
    const auto lock = lockViews();
    views.push_back(view);
}

void ParamBlockDesc2::DetachView(ParamView* view) {
    const auto lock = lockViews();
    std::erase(views, view);
}

std::vector<ParamView*> ParamBlockDesc2::Views() const {
    const auto lock = lockViews();
    return views;
}

ClassDesc2::~ClassDesc2() {
    for (ParamBlockDesc2* desc : blockDescs) {
        desc->blockHeader.classDesc = nullptr;
    }
}

ParamBlockDesc2* ClassDesc2::GetParamBlockDescByID(const BlockID id) {
    const auto found =
        std::ranges::find_if(blockDescs, [id](const ParamBlockDesc2* desc) { return desc->Header().id == id; });
    return found == blockDescs.end() ? nullptr : *found;
}

void ClassDesc2::MakeAutoParamBlocks(ReferenceMaker* owner) {
    const HoldSuspend unrecorded;
    for (ParamBlockDesc2* desc : blockDescs) {
        if (const int slot = desc->Header().reference; slot != BlockHeader::NO_AUTO_CONSTRUCT) {
            owner->ReplaceReference(slot, CreateParameterBlock2(desc, owner));
        }
    }
}

void ClassDesc2::Reset(ReferenceMaker* owner, const BOOL updateUI, const BOOL callSetHandlers) {
    for (int i = 0; i < owner->NumParamBlocks(); ++i) {
        if (IParamBlock2* block = owner->GetParamBlock(i)) {
            block->ResetAll(updateUI, callSetHandlers);
        }
    }
}

void ClassDesc2::InvalidateUI() {
    for (ParamBlockDesc2* desc : blockDescs) {
        desc->InvalidateUI();
    }
}

ParamLocation FindParamByName(Animatable& object, const MCHAR* name) {
    for (int i = 0; i < object.NumParamBlocks(); ++i) {
        IParamBlock2* block = object.GetParamBlock(i);
        if (const int index = block ? block->GetDesc()->NameToIndex(name) : -1; index >= 0) {
            return {block, &block->GetDesc()->ParamDefs()[index]};
        }
    }
    return {};
}
