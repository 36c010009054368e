#pragma once

// The frame rate and the animate button.

#include <host/types.h>

HOST_API int GetFrameRate();
HOST_API int GetTicksPerFrame();
HOST_API void SetFrameRate(int framesPerSecond);

inline float TicksToSec(const TimeValue ticks) {
    return static_cast<float>(ticks) / TIME_TICKSPERSEC;
}

/// Whether setting a value makes a key. The state belongs to the calling thread.
HOST_API BOOL Animating();
HOST_API void AnimateOn();
HOST_API void AnimateOff();
/// Saves the state and switches it off; ResumeAnimate brings back what was saved.
HOST_API void SuspendAnimate();
HOST_API void ResumeAnimate();

/// Setting values makes no keys while this lives, unless AnimateOn is called; the former state then comes back.
class AnimateSuspend {
public:
    AnimateSuspend() { SuspendAnimate(); }
    AnimateSuspend(const AnimateSuspend&) = delete;
    ~AnimateSuspend() { ResumeAnimate(); }
};
