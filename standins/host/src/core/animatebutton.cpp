#include <host/animation.h>

namespace {

/// The lowest bit is the present state, and the bits above it are the suspended ones. Reached without a call, as the
/// host library comes with the program, so its variables of each thread lie at a fixed place.
[[gnu::tls_model("initial-exec")]] thread_local ULONGLONG animateStates = 0;

} // namespace

BOOL Animating() {
    return (animateStates & 1) != 0;
}

void AnimateOn() {
    animateStates |= 1;
}

void AnimateOff() {
    animateStates &= ~ULONGLONG{1};
}

void SuspendAnimate() {
    animateStates <<= 1;
}

void ResumeAnimate() {
    animateStates >>= 1;
}
