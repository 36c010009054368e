// A block's tables and keys, and its place among the references.

#include "standins/host/src/params/keyedvalues.h"
#include "standins/host/src/params/restore.h"
#include "standins/host/src/references/graph.h"

#include <host/bitmap.h>
#include <host/interface.h>
#include <host/subsystem.h>

using namespace HostStandin;
using Storage = IParamBlock2::Storage;

namespace {

BuiltInClass<IParamBlock2> blockClass(PARAMETER_BLOCK2_CLASS_ID, {PARAMETER_BLOCK2_CLASS_ID, 0}, u"ParamBlock2", false);

/// The table's index in the description; -1 for another parameter, and while writes are dropped.
int changeableTable(const IParamBlock2& block, const ParamID id) {
    const int param = block.IDtoIndex(id);
    return param >= 0 && is_tab(block.GetParameterType(id)) && !Storage::AccessorReplay::isRunning() ? param : -1;
}

/// `visit` may change the tables.
template <class Visit>
void forEachEntry(const Storage& storage, const Visit& visit) {
    for (int param = 0; param < storage.paramCount(); ++param) {
        for (int index = 0; index < storage.count(param); ++index) {
            visit(ParamEntry{param, index});
        }
    }
}

int subAnimCount(const Storage& storage, const int param) {
    return storage.definition(param).flags & (P_ANIMATABLE | P_SUBANIM) ? storage.count(param) : 0;
}

std::optional<ParamEntry> subAnimEntry(const Storage& storage, int number) {
    for (int param = 0; param < storage.paramCount() && number >= 0; number -= subAnimCount(storage, param++)) {
        if (number < subAnimCount(storage, param)) {
            return ParamEntry{param, number};
        }
    }
    return std::nullopt;
}

ReferenceTarget* targetForClone(ReferenceTarget* original, RemapDir& remap) {
    if (!original || original->SuperClassID() != BASENODE_CLASS_ID) {
        return remap.CloneRef(original);
    }
    ReferenceTarget* clonedNode = remap.FindMapping(original);
    return clonedNode ? clonedNode : original;
}

} // namespace

IParamBlock2::IParamBlock2() : values(std::make_unique<Storage>(*this)) {}

IParamBlock2::~IParamBlock2() = default;

IParamBlock2* CreateParameterBlock2(ParamBlockDesc2* desc, ReferenceMaker* owner) {
    auto* block = new IParamBlock2;
    block->storage().describe(*desc);
    block->storage().owner = owner;
    return block;
}

ParamBlockDesc2* IParamBlock2::GetDesc() const {
    return values->desc;
}

ReferenceMaker* IParamBlock2::GetOwner() const {
    return values->owner;
}

int IParamBlock2::Count(const ParamID id) const {
    const int param = IDtoIndex(id);
    return param < 0 ? 0 : values->count(param);
}

void IParamBlock2::SetCount(const ParamID id, const int count) {
    if (const int param = changeableTable(*this, id); param >= 0 && count >= 0 && count != values->count(param)) {
        values->resize(param, count);
        announceTableChange(id, PBAccessor::tab_setcount, 0, count);
    }
}

int IParamBlock2::Delete(const ParamID id, const int start, const int count) {
    if (const int param = changeableTable(*this, id); param >= 0 && start >= 0 && start < Count(id) && count > 0) {
        const int deleted = std::min(count, Count(id) - start);
        values->erase(param, start, deleted);
        announceTableChange(id, PBAccessor::tab_delete, start, deleted);
    }
    return Count(id);
}

bool IParamBlock2::insertEntries(const ParamID id, const int at, const int count) {
    const int param = changeableTable(*this, id);
    const bool possible = param >= 0 && at >= 0 && at <= Count(id) && count > 0;
    if (possible) {
        values->insert(param, at, count);
    }
    return possible;
}

void IParamBlock2::announceTableChange(const ParamID id, const PBAccessor::tab_changes change, const int at,
                                       const int count) {
    values->callTabChanged(IDtoIndex(id), change, at, count);
    values->announce({IDtoIndex(id), at});
}

Control* IParamBlock2::GetControllerByID(const ParamID id, const int tabIndex) const {
    const std::optional<ParamEntry> entry = values->find(id, tabIndex);
    return entry ? values->controller(*entry) : nullptr;
}

BOOL IParamBlock2::SetControllerByID(const ParamID id, const int tabIndex, Control* controller) {
    const std::optional<ParamEntry> entry = values->find(id, tabIndex);
    const SClass_ID fitting = entry ? controllerClassFor(GetParameterType(id)) : 0;
    if (fitting == 0 || (controller && controller->SuperClassID() != fitting)) {
        return FALSE;
    }
    if (!controller) {
        Interval unused;
        values->storeConstant(*entry, values->evaluate(*entry, GetCOREInterface()->GetTime(), unused));
    }
    if (!values->reference(*entry, controller)) {
        return FALSE;
    }
    values->announce(*entry);
    return TRUE;
}

BOOL IParamBlock2::KeyFrameAtTimeByID(const ParamID id, const TimeValue t, const int tabIndex) const {
    Control* const controller = GetControllerByID(id, tabIndex);
    return controller && controller->IsKeyAtTime(t);
}

void IParamBlock2::GetValidity(const TimeValue t, Interval& valid) const {
    for (int slot = 0; slot < values->slotCount(); ++slot) {
        if (const std::optional<ParamEntry> entry = values->entryOf(slot); entry && values->controller(*entry)) {
            values->evaluate(*entry, t, valid);
        }
    }
}

ParamID IParamBlock2::LastNotifyParamID() const {
    return values->lastNotified.param < 0 ? ParamID{-1} : IndextoID(values->lastNotified.param);
}

ParamID IParamBlock2::LastNotifyParamID(int& tabIndex) const {
    tabIndex = values->lastNotified.index;
    return LastNotifyParamID();
}

void IParamBlock2::CallSets() {
    forEachEntry(*values, [this](const ParamEntry entry) { values->callSet(entry, GetCOREInterface()->GetTime()); });
}

void IParamBlock2::ResetAll(const BOOL updateUI, const BOOL callSetHandlers) {
    for (int param = 0; param < values->paramCount(); ++param) {
        if (const ParamDef& def = values->definition(param); is_tab(def.type)) {
            values->resize(param, def.tab_size);
        }
    }
    forEachEntry(*values, [this](const ParamEntry entry) {
        values->reference(entry, nullptr);
        if (const ParamDef& def = values->definition(entry.param); storage_of(def.type) != ParamStorage::REFERENCE) {
            values->storeConstant(entry, def.def);
        }
    });
    if (callSetHandlers) {
        CallSets();
    }
    values->announce({}, updateUI);
}

IParamMap2* IParamBlock2::GetMap(const MapID rollout) {
    for (ParamView* view : GetDesc()->Views()) {
        if (view->shownBlock() == this && view->rolloutId() == rollout) {
            return view->paramMap();
        }
    }
    return nullptr;
}

BaseInterface* IParamBlock2::GetInterface(const Interface_ID id) {
    return id == IPARAMBLOCK2POSTLOADINFO_ID && values->loadedInfo ? &*values->loadedInfo
                                                                   : ReferenceTarget::GetInterface(id);
}

int IParamBlock2::GetAnimNum(const ParamID id, const int tabIndex) const {
    const std::optional<ParamEntry> entry = values->find(id, tabIndex);
    if (!entry || subAnimCount(*values, entry->param) == 0) {
        return -1;
    }
    int number = tabIndex;
    for (int param = 0; param < entry->param; ++param) {
        number += subAnimCount(*values, param);
    }
    return number;
}

int IParamBlock2::NumSubs() {
    int count = 0;
    for (int param = 0; param < values->paramCount(); ++param) {
        count += subAnimCount(*values, param);
    }
    return count;
}

Animatable* IParamBlock2::SubAnim(const int i) {
    const std::optional<ParamEntry> entry = subAnimEntry(*values, i);
    return entry ? values->target(*entry) : nullptr;
}

MSTR IParamBlock2::SubAnimName(const int i) {
    const std::optional<ParamEntry> entry = subAnimEntry(*values, i);
    return entry ? values->definition(entry->param).local_name : MSTR();
}

int IParamBlock2::NumRefs() {
    return values->slotCount();
}

RefTargetHandle IParamBlock2::GetReference(const int i) {
    return values->slotTarget(i);
}

void IParamBlock2::SetReference(const int i, const RefTargetHandle target) {
    values->setSlotTarget(i, target);
}

RefResult IParamBlock2::NotifyRefChanged(const Interval&, const RefTargetHandle target, PartID&,
                                         const RefMessage message, BOOL) {
    if (values->settingController) {
        return REF_STOP;
    }
    const std::optional<Link> link = ReferenceGraph::targetsOf(*this).find(target);
    if (link && message != REFMSG_TARGET_DELETED) {
        const int slot = ReferenceGraph::findSlot({.other = this, .slot = link->slot}, *target);
        if (const std::optional<ParamEntry> entry = values->entryOf(slot)) {
            values->notePassing(*entry);
        }
    }
    return REF_SUCCEED;
}

void IParamBlock2::ReferenceChangedByHost(const int i) {
    const std::optional<ParamEntry> entry = values->entryOf(i);
    if (!entry) {
        return;
    }
    if (theHold.RestoreOrRedoing()) {
        announceReplayed(*this, *entry);
        return;
    }
    if (is_tab(values->definition(entry->param).type) && !values->target(*entry)) {
        values->callTabChanged(entry->param, PBAccessor::tab_ref_deleted, entry->index, 1);
    }
    values->announce(*entry);
}

void IParamBlock2::RefAdded(const RefMakerHandle maker) {
    if (!values->owner) {
        values->owner = maker;
    }
}

void IParamBlock2::RefDeleted(const RefMakerHandle maker) {
    if (values->owner == maker) {
        values->owner = nullptr;
    }
}

RefTargetHandle IParamBlock2::Clone(RemapDir& remap) {
    const SuspendAll unrecorded;
    IParamBlock2* clone = CreateParameterBlock2(GetDesc(), nullptr);
    Storage& copy = clone->storage();
    for (int param = 0; param < values->paramCount(); ++param) {
        copy.resize(param, values->count(param));
    }
    forEachEntry(*values, [&](const ParamEntry entry) {
        PB2Value& value = copy.value(entry) = values->value(entry);
        value.r = nullptr;
        if (value.bm) {
            value.bm = std::make_shared<PBBitmap>(*value.bm);
        }
        copy.reference(entry, targetForClone(values->target(entry), remap));
    });
    BaseClone(this, clone, remap);
    return clone;
}
