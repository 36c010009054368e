#include <host/hold.h>
#include <host/modifier.h>
#include <host/saveload.h>
#include <host/subsystem.h>
#include <host/triobject.h>

#include <ranges>
#include <utility>

namespace {

constexpr USHORT SLOT_COUNT_CHUNK = 1;
constexpr int MOST_SLOTS = 1 << 16;

struct DeleteObject {
    void operator()(Object* object) const { object->DeleteThis(); }
};
using OwnedObject = std::unique_ptr<Object, DeleteObject>;

/// An object on its way up a stack. It is copied before it is first changed.
struct Pipeline {
    ObjectState state;
    OwnedObject owned;
    Interval valid = FOREVER;

    void adopt(Object* object) {
        if (object && object != state.obj) {
            state.obj = object;
            owned.reset(object);
        }
    }

    void apply(Modifier& modifier, const TimeValue t, ModContext& context) {
        const Class_ID input = modifier.InputType();
        if (state.obj->CanConvertToType(input)) {
            adopt(state.obj->ConvertToType(t, input));
        } else if (input != defObjectClassID) {
            return;
        }
        const ChannelMask changed = modifier.ChannelsChanged();
        if (changed != 0 && !owned) {
            adopt(state.obj->MakeShallowCopy(changed));
        }
        Object* const unmodified = state.obj;
        modifier.ModifyObject(t, context, &state, nullptr);
        if (state.obj != unmodified) {
            // The modifier made an object of another class; the stack owns it from now on.
            Object* const made = std::exchange(state.obj, unmodified);
            adopt(made);
        }
        valid &= modifier.LocalValidity(t);

        auto* triangles = dynamic_cast<TriObject*>(owned.get());
        if (triangles && (changed & (GEOM_CHANNEL | TOPO_CHANNEL | TEXMAP_CHANNEL | VERTCOLOR_CHANNEL))) {
            triangles->UpdateValidity(modifier.LocalValidity(t));
            triangles->mesh.InvalidateGeomCache();
        }
    }
};

/// Slot 0 holds the object and the others the modifiers, lowest first. A deleted modifier leaves its slot empty, so
/// that undo finds every reference where it was.
class DerivedObject final : public IDerivedObject {
public:
    DerivedObject() { context.stack = this; }

    Object* GetObjRef() override { return static_cast<Object*>(slots[0]); }
    RefResult ReferenceObject(Object* object) override { return change(0, object); }
    Object* FindBaseObject() override { return GetObjRef() ? GetObjRef()->FindBaseObject() : nullptr; }

    int NumModifiers() override { return static_cast<int>(modifierSlots().size()); }
    Modifier* GetModifier(const int index) override {
        return index >= 0 && index < NumModifiers() ? modifierIn(modifierSlots()[index]) : nullptr;
    }
    void AddModifier(Modifier* modifier) override {
        slots.push_back(nullptr);
        change(NumRefs() - 1, modifier);
    }
    void DeleteModifier(const int index) override { change(modifierSlots().at(index), nullptr); }

    ObjectState Eval(const TimeValue t) override {
        if (!result.owned || !result.valid.InInterval(t)) {
            evaluate(t);
        }
        return result.state;
    }
    Interval ObjectValidity(const TimeValue t) override { return Eval(t).Validity(t); }
    void FreeCaches() override {
        result.valid = NEVER;
        if (GetObjRef()) {
            GetObjRef()->FreeCaches();
        }
    }
    void InitNodeName(MSTR& name) override {
        if (GetObjRef()) {
            GetObjRef()->InitNodeName(name);
        }
    }

    int NumSubs() override { return NumRefs(); }
    Animatable* SubAnim(const int i) override { return GetReference(i); }
    int NumRefs() override { return static_cast<int>(slots.size()); }
    RefTargetHandle GetReference(const int i) override { return slots.at(i); }
    void SetReference(const int i, const RefTargetHandle target) override {
        slots.at(i) = target;
        result.valid = NEVER;
    }

    RefResult NotifyRefChanged(const Interval& changeInt, const RefTargetHandle target, PartID& partId,
                               const RefMessage message, BOOL) override {
        if (message == REFMSG_CHANGE) {
            result.valid = NEVER;
            const int changedSlot = FindRef(target);
            for (const int slot : modifierSlots()) {
                if (slot > changedSlot) {
                    modifierIn(slot)->NotifyInputChanged(changeInt, partId, message, &context);
                }
            }
        }
        return REF_SUCCEED;
    }

    RefTargetHandle Clone(RemapDir& remap) override {
        auto* copy = new DerivedObject;
        copy->slots.resize(slots.size());
        for (int i = 0; i < NumRefs(); ++i) {
            copy->ReplaceReference(i, remap.CloneRef(slots[i]));
        }
        BaseClone(this, copy, remap);
        return copy;
    }

    IOResult Save(ISave* save) override { return save->WriteChunk(SLOT_COUNT_CHUNK, NumRefs()); }
    IOResult Load(ILoad* load) override {
        int count = 1;
        const IOResult read = load->ReadChunks(
            [&](const USHORT chunk) { return chunk == SLOT_COUNT_CHUNK ? load->ReadValues(count) : IO_OK; });
        if (read != IO_OK || count < 1 || count > MOST_SLOTS) {
            return IO_ERROR;
        }
        slots.resize(count);
        return IO_OK;
    }

private:
    Modifier* modifierIn(const int slot) const { return static_cast<Modifier*>(slots[slot]); }

    /// Topmost first.
    std::vector<int> modifierSlots() const {
        std::vector<int> filled;
        for (int slot = static_cast<int>(slots.size()) - 1; slot > 0; --slot) {
            if (slots[slot]) {
                filled.push_back(slot);
            }
        }
        return filled;
    }

    RefResult change(const int slot, ReferenceTarget* target) {
        const RefResult replaced = ReplaceReference(slot, target);
        if (replaced == REF_SUCCEED) {
            NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
        }
        return replaced;
    }

    void evaluate(const TimeValue t) {
        const HoldSuspend notUndone;
        Pipeline next;
        next.state = GetObjRef() ? GetObjRef()->Eval(t) : ObjectState();
        next.valid = next.state.Validity(t);
        const std::vector<int> stack = modifierSlots();
        for (const int slot : std::views::reverse(stack)) {
            if (Modifier* modifier = modifierIn(slot);
                next.state.obj && modifier->IsEnabled() && modifier->IsEnabledInRender()) {
                next.apply(*modifier, t, context);
            }
        }

        // A renderer keeps the object of the frame while it samples the shutter, so a mesh stays the same object.
        auto* former = dynamic_cast<TriObject*>(result.owned.get());
        auto* fresh = dynamic_cast<TriObject*>(next.owned.get());
        if (former && fresh) {
            former->TakeOver(*fresh);
            next.adopt(result.owned.release());
        }
        result = std::move(next);
    }

    std::vector<ReferenceTarget*> slots{nullptr};
    ModContext context;
    Pipeline result;
};

HostStandin::BuiltInClass<DerivedObject> derivedObjectClass(GEN_DERIVOB_CLASS_ID, derivObjClassID, u"DerivedObject",
                                                            false);

} // namespace

IDerivedObject* CreateDerivedObject(Object* object) {
    const HoldSuspend notUndone;
    auto* derived = new DerivedObject;
    derived->ReferenceObject(object);
    return derived;
}
