#pragma once

#include <host/references.h>
#include <host/saveload.h>
#include <host/subsystem.h>

namespace HostStandin {

/// Objects that belong to the scene as a whole, and are cleared, saved and loaded with it.
/// Slots are emptied but never removed, so that undo finds them where they were.
class TargetList : public Subsystem, public ReferenceMaker {
public:
    /// A list of fixed slots starts out with all of them.
    explicit TargetList(const MCHAR* name, int fixedCount = 0);

    template <class T>
    T* slot(const int index) const {
        return index >= 0 && index < std::ssize(slots) ? dynamic_cast<T*>(slots[index]) : nullptr;
    }

    /// Without the empty slots.
    template <class T>
    std::vector<T*> entries() const {
        std::vector<T*> result;
        for (ReferenceTarget* target : slots) {
            if (auto* entry = dynamic_cast<T*>(target)) {
                result.push_back(entry);
            }
        }
        return result;
    }

    template <class T>
    T* entry(const int index) const {
        const std::vector<T*> all = entries<T>();
        return index >= 0 && index < std::ssize(all) ? all[index] : nullptr;
    }

    /// Both refuse null; `add` also what is listed already, `remove` what is not.
    bool add(ReferenceTarget* target);
    bool remove(ReferenceTarget* target);

    void clearScene() override;
    ReferenceMaker* sceneData() override { return this; }

    int NumRefs() override { return int(slots.size()); }
    RefTargetHandle GetReference(const int i) override { return slots.at(i); }
    void SetReference(const int i, const RefTargetHandle target) override { slots.at(i) = target; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
    IOResult Save(ISave* save) override;
    IOResult Load(ILoad* load) override;

protected:
    /// The plain values that go with the list.
    virtual IOResult saveSettings(ISave&) { return IO_OK; }
    virtual IOResult loadSettings(ILoad&) { return IO_OK; }

    static constexpr USHORT SETTINGS_CHUNK = 2;

private:
    const int fixedCount;
    std::vector<ReferenceTarget*> slots;
};

} // namespace HostStandin
