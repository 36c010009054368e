#pragma once

#include <host/hold.h>

namespace Tamrix {

/// Lifts a suspension of the undo stack for as long as it lives.
class HoldResume {
public:
    HoldResume() {
        if (wasSuspended) {
            theHold.Resume();
        }
    }
    HoldResume(const HoldResume&) = delete;
    ~HoldResume() {
        if (wasSuspended) {
            theHold.Suspend();
        }
    }

private:
    const bool wasSuspended = theHold.IsSuspended();
};

} // namespace Tamrix
