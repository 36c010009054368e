#pragma once

#include <host/paramblock.h>

#include <optional>

namespace HostStandin {

/// Where one value lies in a block: the parameter's index in the description, and the entry of its table.
struct ParamEntry {
    int param = -1;
    int index = -1;
};

/// A run of a table's entries.
struct ParamEntries {
    std::vector<PB2Value> values;
    std::vector<int> slots;
};

class LoadedBlockInfo final : public IParamBlock2PostLoadInfo {
public:
    DWORD GetVersion() const override { return version; }
    bool WasParamLoaded(const ParamID id) const override { return std::ranges::find(loaded, id) != loaded.end(); }

    DWORD version = 0;
    std::vector<ParamID> loaded;
};

struct OlderRelease {
    DWORD version = 0;
    std::vector<ParamID> withoutParams;
};

} // namespace HostStandin

/// The values of a block, and the changes to them. Each change is recorded for undo; none tells anybody until one of
/// the announcing functions is called.
///
/// An entry that has ever held a target (a map, a node, or the controller of a number) owns a reference slot. Slots
/// keep their numbers when a table's entries move, and are not reused, because undo records name them by number.
class IParamBlock2::Storage {
public:
    using Entry = HostStandin::ParamEntry;

    static constexpr int NO_SLOT = -1;

    explicit Storage(IParamBlock2& block) : block(block) {}

    /// Gives a block without references its description and the defaults.
    void describe(ParamBlockDesc2& description);

    std::optional<Entry> find(ParamID id, int tabIndex) const;
    const ParamDef& definition(const int param) const { return desc->ParamDefs()[param]; }
    int paramCount() const { return static_cast<int>(params.size()); }
    int count(const int param) const { return params[param].values.Count(); }

    /// The constant, which a controller overrides.
    PB2Value& value(const Entry entry) { return params[entry.param].values[entry.index]; }
    PB2Value evaluate(Entry entry, TimeValue t, Interval& valid);
    /// For everything but references. It makes or changes keys where that is due.
    void store(Entry entry, TimeValue t, PB2Value newValue);
    void storeConstant(Entry entry, PB2Value newValue);

    ReferenceTarget* target(Entry entry) const;
    Control* controller(Entry entry) const;
    /// False when that would close a loop.
    bool reference(Entry entry, ReferenceTarget* newTarget);

    void insert(int param, int at, int number);
    void erase(int param, int at, int number);
    void resize(int param, int number);
    /// These two move entries out of a table and back, without a record.
    HostStandin::ParamEntries takeOut(int param, int at, int number);
    void putIn(int param, int at, HostStandin::ParamEntries entries);

    int slotCount() const { return static_cast<int>(slots.size()); }
    void setSlotCount(const int number) { slots.resize(number); }
    int slotOf(const Entry entry) const { return params[entry.param].slots[entry.index]; }
    void assignSlot(Entry entry, int slot);
    /// Empty for a slot whose entry has left its table.
    std::optional<Entry> entryOf(int slot) const;
    ReferenceTarget* slotTarget(const int slot) const { return slots[slot].target; }
    void setSlotTarget(int slot, ReferenceTarget* newTarget);

    void callSet(Entry entry, TimeValue t);
    void callTabChanged(int param, PBAccessor::tab_changes change, int at, int number);
    /// Tells the rollouts and the dependents. An entry without a parameter stands for all of them.
    void announce(Entry entry, bool updateUi = true);
    /// A message from the entry's target is about to pass through the block.
    void notePassing(Entry entry);

    /// While this lives, writes to any block on this thread are dropped.
    class AccessorReplay {
    public:
        AccessorReplay() { ++depth; }
        AccessorReplay(const AccessorReplay&) = delete;
        ~AccessorReplay() { --depth; }

        static bool isRunning() { return depth > 0; }

    private:
        [[gnu::tls_model("initial-exec")]] static inline thread_local int depth = 0;
    };

    ParamBlockDesc2* desc = nullptr;
    ReferenceMaker* owner = nullptr;
    Entry lastNotified;
    /// The block is changing one of its controllers, and will announce that itself.
    bool settingController = false;
    std::optional<HostStandin::LoadedBlockInfo> loadedInfo;
    std::optional<HostStandin::OlderRelease> savesAs;

private:
    struct Param {
        Tab<PB2Value> values;
        std::vector<int> slots;
    };

    struct Slot {
        ReferenceTarget* target = nullptr;
        /// Where its entry is, or last was.
        Entry entry;
    };

    bool holds(Entry entry) const;
    void renumberSlots(int param, int from);
    void addController(Entry entry);

    IParamBlock2& block;
    std::vector<Param> params;
    std::vector<Slot> slots;
    int announcements = 0;
};
