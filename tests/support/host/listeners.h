#pragma once

// Objects that write down what the host tells them.

#include <host/notify.h>
#include <host/references.h>

#include <iosfwd>

namespace Testing {

struct HeardMessage {
    RefMessage message = 0;
    PartID partId = 0;

    bool operator==(const HeardMessage&) const = default;
};

void PrintTo(const HeardMessage& heard, std::ostream* out);

/// A weak dependent of one target.
class MessageListener : public MaxSDK::SingleWeakRefMaker {
public:
    explicit MessageListener(ReferenceTarget* target) { SetRef(target); }

    /// What has arrived since the last call.
    std::vector<HeardMessage> take() { return std::exchange(heard, {}); }

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID& partId, const RefMessage message,
                               BOOL) override {
        heard.push_back({message, partId});
        return REF_SUCCEED;
    }

private:
    std::vector<HeardMessage> heard;
};

/// Listens to some notifications for as long as it lives.
class NotificationListener {
public:
    NotificationListener(std::initializer_list<int> codes);
    NotificationListener(const NotificationListener&) = delete;
    ~NotificationListener();

    /// The codes that have arrived since the last call.
    std::vector<int> take() { return std::exchange(heard, {}); }

private:
    static void onNotification(void* self, NotifyInfo* info);

    std::vector<int> heard;
};

} // namespace Testing
