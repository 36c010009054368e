#include "standins/host/src/core/callbacklist.h"
#include "standins/host/src/core/lasting.h"

#include <host/notify.h>

namespace {

struct Listener {
    NOTIFYPROC proc;
    void* param;

    bool operator==(const Listener&) const = default;
};

using Listeners = HostStandin::CallbackList<Listener>;

/// A list for each code, so that a broadcast does not pay for those who listen to something else.
class ListenersByCode {
public:
    Listeners& operator[](const int code) {
        const std::scoped_lock lock(mutex);
        return lists[code];
    }

    bool removeEverywhere(const Listener& listener) {
        const std::scoped_lock lock(mutex);
        bool found = false;
        for (auto& [code, list] : lists) {
            found |= list.remove(listener);
        }
        return found;
    }

private:
    std::mutex mutex;
    std::map<int, Listeners> lists;
};

ListenersByCode& listeners() {
    return HostStandin::lasting<ListenersByCode>();
}

} // namespace

int RegisterNotification(const NOTIFYPROC proc, void* param, const int code) {
    if (proc) {
        listeners()[code].add({proc, param});
    }
    return proc != nullptr;
}

int UnRegisterNotification(const NOTIFYPROC proc, void* param, const int code) {
    return listeners()[code].remove({proc, param});
}

int UnRegisterNotification(const NOTIFYPROC proc, void* param) {
    return listeners().removeEverywhere({proc, param});
}

void BroadcastNotification(const int code, void* callParam) {
    listeners()[code].forEach([&](const Listener& listener) {
        NotifyInfo info{code, callParam};
        listener.proc(listener.param, &info);
    });
}
