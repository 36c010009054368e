#include "tamrixmax/settings/settingswatch.h"

#include "tamrixlib/thread/mainthread.h"

namespace Tamrix {

SettingsWatch::SettingsWatch(Function<Snapshot()> takeSnapshot, Listener listener)
    : takeSnapshot(std::move(takeSnapshot)), listener(std::move(listener)), reported(this->takeSnapshot()) {}

void SettingsWatch::scheduleCheck() {
    if (checkScheduled.exchange(true)) {
        return;
    }
    const auto checkIfAlive = [weak = weakFromThis()] {
        if (const SharedPtr<SettingsWatch> watch = weak.lock()) {
            watch->check();
        }
    };
    Utils::executeInMainThread(checkIfAlive, Utils::ExecuteMainThread::ALWAYS_QUEUE);
}

void SettingsWatch::check() {
    if (!checkScheduled.exchange(false)) {
        return;
    }
    const Snapshot before = std::exchange(reported, takeSnapshot());
    std::set<PropertyId> changed;
    for (const auto& [id, value] : reported) {
        if (const auto old = before.find(id); old == before.end() || old->second != value) {
            changed.insert(id);
        }
    }
    if (!changed.empty()) {
        listener(changed);
    }
}

} // namespace Tamrix
