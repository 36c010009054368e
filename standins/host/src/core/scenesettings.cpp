// The settings that every scene has: its time, its units and its gamma.

#include "standins/host/src/core/callbacklist.h"
#include "standins/host/src/core/lasting.h"

#include <host/animation.h>
#include <host/gamma.h>
#include <host/interface.h>
#include <host/notify.h>
#include <host/references.h>
#include <host/saveload.h>
#include <host/subsystem.h>
#include <host/units.h>

#include <array>
#include <atomic>
#include <cmath>

GammaMgr gammaMgr;

namespace {

constexpr int DEFAULT_FRAME_RATE = 30;
constexpr Interval DEFAULT_ANIM_RANGE(0, 100 * TIME_TICKSPERSEC / DEFAULT_FRAME_RATE);

/// By UNITS_ value.
constexpr std::array MILLIMETERS_PER_UNIT = {25.4, 304.8, 1609344.0, 1.0, 10.0, 1000.0, 1000000.0};

struct SystemUnit {
    int type = UNITS_CENTIMETERS;
    float scale = 1.f;
};

// Render threads ask for the time while the user moves the slider.
std::atomic<TimeValue> currentTime = 0;
Interval animRange = DEFAULT_ANIM_RANGE;
int frameRate = DEFAULT_FRAME_RATE;
SystemUnit systemUnit;

HostStandin::CallbackList<TimeChangeCallback*>& timeCallbacks() {
    return HostStandin::lasting<HostStandin::CallbackList<TimeChangeCallback*>>();
}

bool isUnitType(const int type) {
    return type >= 0 && type < std::ssize(MILLIMETERS_PER_UNIT);
}

class SceneSettings final : public HostStandin::Subsystem, public ReferenceMaker {
public:
    SceneSettings() : Subsystem(u"settings", Stage::CORE) {}

    void newScene() override {
        currentTime = 0;
        animRange = DEFAULT_ANIM_RANGE;
        frameRate = DEFAULT_FRAME_RATE;
        systemUnit = {};
        gammaMgr = {};
    }

    ReferenceMaker* sceneData() override { return this; }

    IOResult Save(ISave* save) override {
        return save->WriteChunk(SETTINGS_CHUNK, currentTime.load(), animRange, frameRate, systemUnit, gammaMgr);
    }

    IOResult Load(ILoad* load) override {
        return load->ReadChunks([load](const USHORT id) { return id == SETTINGS_CHUNK ? loadSettings(*load) : IO_OK; });
    }

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }

private:
    static constexpr USHORT SETTINGS_CHUNK = 1;

    static IOResult loadSettings(ILoad& load) {
        TimeValue time = 0;
        int rate = 0;
        SystemUnit unit;
        if (load.ReadValues(time, animRange, rate, unit, gammaMgr) != IO_OK) {
            return IO_ERROR;
        }
        currentTime = time;
        SetFrameRate(rate);
        return SetMasterUnitInfo(unit.type, unit.scale) ? IO_OK : IO_ERROR;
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

double GetMasterScale(const int type) {
    return isUnitType(type) ? systemUnit.scale * MILLIMETERS_PER_UNIT[systemUnit.type] / MILLIMETERS_PER_UNIT[type]
                            : -1.0;
}

void GetMasterUnitInfo(int* type, float* scale) {
    *type = systemUnit.type;
    *scale = systemUnit.scale;
}

int SetMasterUnitInfo(const int type, const float scale) {
    if (!isUnitType(type) || !std::isfinite(scale) || scale <= 0.f) {
        return 0;
    }
    systemUnit = {type, scale};
    BroadcastNotification(NOTIFY_UNITS_CHANGE);
    return 1;
}
