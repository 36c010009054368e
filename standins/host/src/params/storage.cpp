#include "standins/host/src/params/storage.h"

#include "standins/host/src/core/override.h"
#include "standins/host/src/params/keyedvalues.h"
#include "standins/host/src/params/restore.h"

#include <host/animation.h>
#include <host/control.h>

using namespace HostStandin;
using Storage = IParamBlock2::Storage;

void Storage::describe(ParamBlockDesc2& description) {
    desc = &description;
    slots.clear();
    params.assign(description.Count(), {});
    for (int param = 0; param < paramCount(); ++param) {
        const ParamDef& def = definition(param);
        const int number = is_tab(def.type) ? def.tab_size : 1;
        for (int i = 0; i < number; ++i) {
            params[param].values.Append(1, &def.def);
        }
        params[param].slots.assign(number, NO_SLOT);
    }
}

bool Storage::holds(const Entry entry) const {
    return entry.param >= 0 && entry.param < paramCount() && entry.index >= 0 && entry.index < count(entry.param);
}

std::optional<ParamEntry> Storage::find(const ParamID id, const int tabIndex) const {
    const Entry entry{desc->IDtoIndex(id), tabIndex};
    return holds(entry) ? std::optional(entry) : std::nullopt;
}

PB2Value Storage::evaluate(const Entry entry, const TimeValue t, Interval& valid) {
    PB2Value result = value(entry);
    if (Control* keys = controller(entry)) {
        readController(*keys, definition(entry.param).type, t, result, valid);
    }
    return result;
}

void Storage::store(const Entry entry, const TimeValue t, PB2Value newValue) {
    const ParamDef& def = definition(entry.param);
    if (!controller(entry) && (def.flags & P_ANIMATABLE) && Animating() && t != 0) {
        addController(entry);
    }
    if (Control* keys = controller(entry)) {
        const Override muted(settingController, true);
        writeController(*keys, def.type, t, newValue);
    } else {
        storeConstant(entry, std::move(newValue));
    }
}

void Storage::addController(const Entry entry) {
    const ParamType2 type = definition(entry.param).type;
    if (Control* keys = newControllerFor(type)) {
        {
            const SuspendAll unrecorded;
            writeController(*keys, type, 0, value(entry));
        }
        reference(entry, keys);
    }
}

void Storage::storeConstant(const Entry entry, PB2Value newValue) {
    if (theHold.Holding()) {
        theHold.Put(newValueRestore(block, entry));
    }
    value(entry) = std::move(newValue);
}

ReferenceTarget* Storage::target(const Entry entry) const {
    const int slot = slotOf(entry);
    return slot == NO_SLOT ? nullptr : slots[slot].target;
}

Control* Storage::controller(const Entry entry) const {
    const bool isReference = storage_of(definition(entry.param).type) == ParamStorage::REFERENCE;
    return isReference ? nullptr : static_cast<Control*>(target(entry));
}

bool Storage::reference(const Entry entry, ReferenceTarget* newTarget) {
    if (slotOf(entry) == NO_SLOT) {
        if (!newTarget) {
            return true;
        }
        slots.emplace_back();
        assignSlot(entry, slotCount() - 1);
    }
    return block.ReplaceReference(slotOf(entry), newTarget) == REF_SUCCEED;
}

void Storage::insert(const int param, const int at, const int number) {
    putIn(param, at, {std::vector(number, definition(param).def), std::vector(number, NO_SLOT)});
    if (theHold.Holding()) {
        theHold.Put(newInsertRestore(block, param, at, number));
    }
}

void Storage::erase(const int param, const int at, const int number) {
    for (int index = at; index < at + number; ++index) {
        reference({param, index}, nullptr);
    }
    ParamEntries erased = takeOut(param, at, number);
    if (theHold.Holding()) {
        theHold.Put(newEraseRestore(block, param, at, std::move(erased)));
    }
}

void Storage::resize(const int param, const int number) {
    if (const int present = count(param); number > present) {
        insert(param, present, number - present);
    } else if (number < present) {
        erase(param, number, present - number);
    }
}

ParamEntries Storage::takeOut(const int param, const int at, const int number) {
    auto& [values, slotNumbers] = params[param];
    const auto firstSlot = slotNumbers.begin() + at;
    ParamEntries taken{{values.begin() + at, values.begin() + at + number}, {firstSlot, firstSlot + number}};
    values.Delete(at, number);
    slotNumbers.erase(firstSlot, firstSlot + number);
    renumberSlots(param, at);
    return taken;
}

void Storage::putIn(const int param, const int at, const ParamEntries entries) {
    auto& [values, slotNumbers] = params[param];
    values.Insert(at, static_cast<int>(entries.values.size()), entries.values.data());
    slotNumbers.insert(slotNumbers.begin() + at, entries.slots.begin(), entries.slots.end());
    renumberSlots(param, at);
}

void Storage::renumberSlots(const int param, const int from) {
    for (Entry entry{param, from}; entry.index < count(param); ++entry.index) {
        if (const int slot = slotOf(entry); slot != NO_SLOT) {
            assignSlot(entry, slot);
        }
    }
}

void Storage::assignSlot(const Entry entry, const int slot) {
    params[entry.param].slots[entry.index] = slot;
    slots[slot].entry = entry;
    if (storage_of(definition(entry.param).type) == ParamStorage::REFERENCE) {
        value(entry).r = slots[slot].target;
    }
}

std::optional<ParamEntry> Storage::entryOf(const int slot) const {
    const Entry entry = slots[slot].entry;
    return holds(entry) && slotOf(entry) == slot ? std::optional(entry) : std::nullopt;
}

void Storage::setSlotTarget(const int slot, ReferenceTarget* newTarget) {
    slots[slot].target = newTarget;
    // A plug-in's own undo record may have rebuilt the table since the slot was recorded. The target then goes back
    // to the entry in the slot's place, as long as that is vacant.
    const Entry entry = slots[slot].entry;
    if (entryOf(slot) || (newTarget && holds(entry) && !target(entry))) {
        assignSlot(entry, slot);
    }
}

void Storage::callSet(const Entry entry, const TimeValue t) {
    if (!owner || !holds(entry)) {
        return;
    }
    if (const ParamDef& def = definition(entry.param); def.accessor) {
        Interval unused;
        PB2Value present = evaluate(entry, t, unused);
        def.accessor->Set(present, owner, def.ID, entry.index, t);
    }
}

void Storage::callTabChanged(const int param, const PBAccessor::tab_changes change, const int at, const int number) {
    if (const ParamDef& def = definition(param); def.accessor && owner) {
        def.accessor->TabChanged(change, &params[param].values, owner, def.ID, at, number);
    }
}

void Storage::announce(const Entry entry, const bool updateUi) {
    if (updateUi) {
        desc->InvalidateUI(block, entry.param < 0 ? ParamID{-1} : definition(entry.param).ID);
    }
    const Entry outer = std::exchange(lastNotified, entry);
    const bool nested = announcements > 0;
    const AnimHandle handle = GetHandleByAnim(&block);
    ++announcements;
    block.NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    // A dependent may have replaced the block. If it has written to it instead, the remaining dependents have yet to
    // hear of the first change.
    if (GetAnimByHandle(handle)) {
        --announcements;
        lastNotified = nested ? outer : entry;
    }
}

void Storage::notePassing(const Entry entry) {
    lastNotified = entry;
    desc->InvalidateUI(block, definition(entry.param).ID);
}
