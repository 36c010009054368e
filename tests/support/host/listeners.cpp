#include "tests/support/host/listeners.h"

#include <ostream>

namespace Testing {

void PrintTo(const HeardMessage& heard, std::ostream* out) {
    *out << std::hex << "message 0x" << heard.message << " with part 0x" << heard.partId << std::dec;
}

NotificationListener::NotificationListener(const std::initializer_list<int> codes) {
    for (const int code : codes) {
        RegisterNotification(onNotification, this, code);
    }
}

NotificationListener::~NotificationListener() {
    UnRegisterNotification(onNotification, this);
}

void NotificationListener::onNotification(void* self, NotifyInfo* info) {
    static_cast<NotificationListener*>(self)->heard.push_back(info->intcode);
}

} // namespace Testing
