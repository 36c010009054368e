// The settings that every scene has: its time and its gamma.

#include "standins/host/src/core/callbacklist.h"
#include "standins/host/src/core/lasting.h"
#include "standins/host/src/core/savedsettings.h"

#include <host/animation.h>
#include <host/gamma.h>
#include <host/interface.h>
#include <host/notify.h>

#include <algorithm>
#include <atomic>
#include <cmath>

GammaMgr gammaMgr;

namespace {

constexpr int DEFAULT_FRAME_RATE = 30;
constexpr Interval DEFAULT_ANIM_RANGE(0, 100 * TIME_TICKSPERSEC / DEFAULT_FRAME_RATE);

// Render threads ask for the time while the user moves the slider.
std::atomic<TimeValue> currentTime = 0;
Interval animRange = DEFAULT_ANIM_RANGE;
int frameRate = DEFAULT_FRAME_RATE;

HostStandin::CallbackList<TimeChangeCallback*>& timeCallbacks() {
    return HostStandin::lasting<HostStandin::CallbackList<TimeChangeCallback*>>();
}

class SceneSettings final : public HostStandin::SavedSettings {
public:
    SceneSettings() : SavedSettings(u"settings") {}

    void newScene() override {
        currentTime = 0;
        animRange = DEFAULT_ANIM_RANGE;
        frameRate = DEFAULT_FRAME_RATE;
        gammaMgr = {};
    }

private:
    IOResult write(ISave& save) override {
        return save.WriteValues(currentTime.load(), animRange, frameRate, gammaMgr);
    }

    IOResult read(ILoad& load) override {
        TimeValue time = 0;
        int rate = DEFAULT_FRAME_RATE;
        const IOResult result = load.ReadValues(time, animRange, rate, gammaMgr);
        currentTime = time;
        SetFrameRate(rate);
        return result;
    }

    std::optional<MSTR> check(ILoad& load) override {
        TimeValue time = 0;
        Interval range;
        int rate = DEFAULT_FRAME_RATE;
        GammaMgr gamma;
        if (load.ReadValues(time, range, rate, gamma) != IO_OK) {
            return u"is cut short";
        }
        const float gammas[] = {gamma.GetDisplayGamma(), gamma.GetFileInGamma(), gamma.GetFileOutGamma()};
        if (!std::ranges::all_of(gammas, [](const float value) { return std::isfinite(value); })) {
            return u"holds a gamma that is not a finite number";
        }
        return std::nullopt;
    }
} sceneSettings;

} // namespace

TimeValue Interface::GetTime() const {
    return currentTime;
}

void Interface::SetTime(const TimeValue t, const BOOL redraw) {
    if (currentTime.exchange(t) == t) {
        return;
    }
    timeCallbacks().forEach([t](TimeChangeCallback* callback) { callback->TimeChanged(t); });
    if (redraw) {
        RedrawViews(t);
    }
}

Interval Interface::GetAnimRange() const {
    return animRange;
}

void Interface::SetAnimRange(const Interval range) {
    animRange = range;
}

void Interface::RegisterTimeChangeCallback(TimeChangeCallback* callback) {
    timeCallbacks().add(callback);
}

void Interface::UnRegisterTimeChangeCallback(TimeChangeCallback* callback) {
    timeCallbacks().remove(callback);
}

int GetFrameRate() {
    return frameRate;
}

int GetTicksPerFrame() {
    return TIME_TICKSPERSEC / frameRate;
}

void SetFrameRate(const int framesPerSecond) {
    frameRate = std::clamp(framesPerSecond, 1, TIME_TICKSPERSEC);
    BroadcastNotification(NOTIFY_TIMEUNITS_CHANGE);
}
