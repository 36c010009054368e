#include "standins/host/src/core/callbacklist.h"
#include "standins/host/src/core/lasting.h"

#include <host/notify.h>

#include <array>
#include <atomic>

namespace {

struct Listener {
    NOTIFYPROC proc;
    void* param;

    bool operator==(const Listener&) const = default;
};

using Listeners = HostStandin::CallbackList<Listener>;

/// A list for each code, so that a broadcast does not pay for those who listen to something else. The lists of the
/// host's own codes are also found without a lock, so that a notification that nobody asked for costs one read.
class ListenersByCode {
public:
    Listeners& operator[](const int code) {
        const std::scoped_lock lock(mutex);
        Listeners& list = lists[code];
        if (inTable(code)) {
            table[code].store(&list, std::memory_order_release);
        }
        return list;
    }

    /// Null when nobody has registered for the code. A list, once made, stays for good.
    Listeners* find(const int code) {
        if (inTable(code)) {
            return table[code].load(std::memory_order_acquire);
        }
        const std::scoped_lock lock(mutex);
        const auto found = lists.find(code);
        return found == lists.end() ? nullptr : &found->second;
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
    /// Above the highest code that the host itself sends.
    static constexpr int TABLE_SIZE = 256;

    static bool inTable(const int code) { return code >= 0 && code < TABLE_SIZE; }

    std::mutex mutex;
    std::map<int, Listeners> lists;
    std::array<std::atomic<Listeners*>, TABLE_SIZE> table{};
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
    Listeners* const list = listeners().find(code);
    return list && list->remove({proc, param});
}

int UnRegisterNotification(const NOTIFYPROC proc, void* param) {
    return listeners().removeEverywhere({proc, param});
}

void BroadcastNotification(const int code, void* callParam) {
    Listeners* const list = listeners().find(code);
    if (!list) {
        return;
    }
    list->forEach([&](const Listener& listener) {
        NotifyInfo info{code, callParam};
        listener.proc(listener.param, &info);
    });
}
