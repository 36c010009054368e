// Answers one signal of the event "ping" with one of the event "pong".

#include "tamrixlib/platform/interprocessevent.h"

int main() {
    using Tamrix::InterprocessEvent;
    if (!InterprocessEvent(u"ping", InterprocessEvent::Mode::OPEN).wait(60000)) {
        return 1;
    }
    InterprocessEvent(u"pong", InterprocessEvent::Mode::OPEN).set();
}
