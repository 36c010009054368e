#pragma once

// Small classes to try the host's core on.

#include "tests/support/host/hosttest.h"
#include "tests/support/host/listeners.h"

#include <host/paramblock.h>
#include <host/saveload.h>

#include <functional>

namespace Testing {

inline const std::vector<HeardMessage> ONE_CHANGE = {{REFMSG_CHANGE, PART_ALL}};

/// Has as many slots as are used, and does with messages what the test says.
class Hub : public ReferenceTarget {
public:
    explicit Hub(std::initializer_list<ReferenceTarget*> initial = {});
    /// Keeps the links to that many targets in place.
    Hub(std::uint32_t targetsInPlace, std::initializer_list<ReferenceTarget*> initial);

    Class_ID ClassID() override;
    int NumRefs() override { return static_cast<int>(targets.size()); }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    BOOL IsRealDependency(ReferenceTarget*) override { return !weak; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle target, PartID& partId, RefMessage message,
                               BOOL) override {
        return onMessage ? onMessage(target, partId, message) : REF_SUCCEED;
    }
    IOResult Save(ISave* save) override;
    IOResult Load(ILoad* load) override;

    std::vector<ReferenceTarget*> targets;
    bool weak = false;
    bool failsToSave = false;
    bool failsToLoad = false;
    int slotReads = 0;
    std::function<RefResult(ReferenceTarget*, PartID&, RefMessage)> onMessage;
};

/// What parameters take for a scene node.
class FakeNode final : public Hub {
public:
    SClass_ID SuperClassID() override { return BASENODE_CLASS_ID; }
};

struct GadgetParam {
    enum : ParamID {
        SIZE = 10,
        SIDES = 3,
        ON,
        TINT,
        GLOW,
        TITLE,
        FILE,
        PICTURE,
        PART = 20,
        SPARE,
        NODE,
        NODES,
        WEIGHTS,
        DOUBLE_SIZE = 30,
        SCRATCH,
        OLD_RADIUS,
    };
};

inline constexpr DWORD GADGET_VERSION = 5;

/// One parameter block with every kind of value. Setting SIZE sets DOUBLE_SIZE; NODES refuses weak hubs.
class Gadget final : public ReferenceTarget {
public:
    Gadget();

    Class_ID ClassID() override;
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return block; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return block; }
    void SetReference(int, const RefTargetHandle target) override { block = static_cast<IParamBlock2*>(target); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override;
    IOResult Load(ILoad* load) override;

    Gadget* part(const ParamID id = GadgetParam::PART) const {
        return static_cast<Gadget*>(block->GetReferenceTarget(id));
    }

    IParamBlock2* block = nullptr;
    /// What the accessor and the reference messages said, in order.
    std::vector<std::string> events;
    /// What the post-load callback found.
    DWORD loadedVersion = 0;
    bool partWasThereAfterLoad = false;
};

/// Slots that belong to the scene: saved with it and emptied with it.
Hub& shelf();

/// A new object that lives as long as this does, and is then deleted unless something needs it.
template <class T>
class Made {
public:
    template <class... Args>
    explicit Made(Args*... targets) : Made(*new T{targets...}) {}
    explicit Made(T& existing) : object(&existing), lock(&existing) {}

    T* get() const { return object; }
    T* operator->() const { return object; }
    operator T*() const { return object; }

private:
    T* object;
    TargetLock lock;
};

/// Tells whether an object still exists.
class Watch {
public:
    explicit Watch(Animatable* object) : handle(Animatable::GetHandleByAnim(object)) {}
    bool alive() const { return Animatable::GetAnimByHandle(handle) != nullptr; }

private:
    AnimHandle handle;
};

} // namespace Testing
