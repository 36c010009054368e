#pragma once

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/utility/function.h"

#include <engine/property.h>
#include <engine/propertyids.h>

#include <atomic>
#include <map>
#include <set>

namespace Tamrix {

/// Finds out which settings have changed by comparing their values, so that it does not matter who wrote them, how
/// often, or whether a write changed anything.
class SettingsWatch : public EnableSharedFromThis<SettingsWatch> {
public:
    using Snapshot = std::map<PropertyId, Property>;
    using Listener = Function<void(const std::set<PropertyId>&)>;

    SettingsWatch(Function<Snapshot()> takeSnapshot, Listener listener);

    /// Queues a comparison for the main thread, unless one is waiting there.
    void scheduleCheck();
    void check();

private:
    Function<Snapshot()> takeSnapshot;
    Listener listener;
    Snapshot reported;
    std::atomic<bool> checkScheduled = false;
};

} // namespace Tamrix
