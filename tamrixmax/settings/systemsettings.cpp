#include "tamrixmax/settings/systemsettings.h"

#include "tamrixmax/settings/paramblocks.h"

#include <engine/propertydescriptor.h>
#include <host/hold.h>
#include <host/paramblock.h>

namespace Tamrix {

using Observer = Function<void()>::Weak;

class MaxSystemSettings::BlockHolder final : public SingleRefMaker {
public:
    Stack<Observer> observers;

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, const RefMessage message, BOOL) override {
        for (const Observer& observer : observers) {
            if (const Function<void()> call = observer.lock(); call && message == REFMSG_CHANGE) {
                call();
            }
        }
        return REF_SUCCEED;
    }
};

MaxSystemSettings::MaxSystemSettings() : holder(std::make_unique<BlockHolder>()) {
    const HoldSuspend noUndo;
    holder->SetRef(CreateParameterBlock2(&getSystemBlockDesc(), holder.get()));
}

MaxSystemSettings::~MaxSystemSettings() = default;

bool MaxSystemSettings::holds(const PropertyId id) {
    const PropertyDescriptor* setting = PropertyDescriptor::get(id);
    return setting && setting->scope == PropertyScope::SYSTEM;
}

Property MaxSystemSettings::get(const PropertyId id) const {
    Interval valid = FOREVER;
    return readSetting(getPblock(), id, 0, valid);
}

void MaxSystemSettings::set(const PropertyId id, const Property& value) {
    // Undo is for the scene.
    const HoldSuspend noUndo;
    writeSetting(getPblock(), id, 0, value);
}

void MaxSystemSettings::resetToDefaults() {
    const HoldSuspend noUndo;
    getPblock().ResetAll();
}

IParamBlock2& MaxSystemSettings::getPblock() const {
    return static_cast<IParamBlock2&>(*holder->GetRef());
}

void MaxSystemSettings::addObserver(const Function<void()>& observer) {
    holder->observers.removeIf([](const Observer& earlier) { return earlier.isExpired(); });
    holder->observers.push(observer);
}

} // namespace Tamrix
