#include "standins/host/src/files/chunks.h"

#include <host/animation.h>
#include <host/control.h>
#include <host/hold.h>
#include <host/interface.h>
#include <host/saveload.h>
#include <host/subsystem.h>

#include <array>
#include <cmath>
#include <cstring>

BOOL Control::IsKeyAtTime(const TimeValue t, DWORD) {
    for (int i = 0; i < NumKeys(); ++i) {
        if (GetKeyTime(i) == t) {
            return TRUE;
        }
    }
    return FALSE;
}

namespace {

constexpr Class_ID LINEAR_CONTROL_CLASS_ID(0x2001, 0);

/// A piecewise linear curve of N floats.
template <std::size_t N>
class Curve {
public:
    using Sample = std::array<float, N>;
    struct Key {
        TimeValue time;
        Sample value;
    };

    Sample evaluate(const TimeValue t, Interval& valid) const {
        if (keys.size() < 2) {
            return keys.empty() ? constant : keys.front().value;
        }
        if (t <= keys.front().time) {
            valid &= Interval(TIME_NegInfinity, keys.front().time);
            return keys.front().value;
        }
        if (t >= keys.back().time) {
            valid &= Interval(keys.back().time, TIME_PosInfinity);
            return keys.back().value;
        }
        const auto next = std::ranges::upper_bound(keys, t, {}, &Key::time);
        const Key& from = next[-1];
        valid &= from.value == next->value ? Interval(from.time, next->time) : Interval(t, t);

        const auto fraction = static_cast<float>((double(t) - from.time) / (double(next->time) - from.time));
        Sample value;
        for (std::size_t i = 0; i < N; ++i) {
            value[i] = std::lerp(from.value[i], next->value[i], fraction);
        }
        return value;
    }

    Sample evaluate(const TimeValue t) const {
        Interval unused;
        return evaluate(t, unused);
    }

    void setKey(const TimeValue t, const Sample& value) {
        if (keys.empty() && t != 0) {
            keys.push_back({0, constant});
        }
        const auto place = std::ranges::lower_bound(keys, t, {}, &Key::time);
        if (place != keys.end() && place->time == t) {
            place->value = value;
        } else {
            keys.insert(place, {t, value});
        }
    }

    /// Moves the whole curve so that it has `value` at `t`.
    void shift(const TimeValue t, const Sample& value) {
        const Sample present = evaluate(t);
        constant = value;
        for (Key& key : keys) {
            for (std::size_t i = 0; i < N; ++i) {
                key.value[i] = value[i] + (key.value[i] - present[i]);
            }
        }
    }

    /// Counts while there are no keys.
    Sample constant{};
    /// In the order of time.
    std::vector<Key> keys;
};

template <std::size_t N, SClass_ID SUPER_CLASS>
class KeyedControl final : public Control {
public:
    Class_ID ClassID() override { return LINEAR_CONTROL_CLASS_ID; }
    SClass_ID SuperClassID() override { return SUPER_CLASS; }
    BOOL IsAnimated() override { return !curve.keys.empty(); }
    int NumKeys() override { return static_cast<int>(curve.keys.size()); }
    TimeValue GetKeyTime(const int index) override { return curve.keys.at(index).time; }

    void GetValue(const TimeValue t, void* value, Interval& valid, const GetSetMethod method) override {
        const Sample result = method == CTRL_RELATIVE ? sum(curve.evaluate(t, valid), value) : curve.evaluate(t, valid);
        std::memcpy(value, result.data(), sizeof(Sample));
    }

    void SetValue(const TimeValue t, void* value, int /*commit*/, const GetSetMethod method) override {
        const Sample wanted = sum(method == CTRL_RELATIVE ? curve.evaluate(t) : Sample{}, value);
        recordForUndo();
        if (Animating()) {
            curve.setKey(t, wanted);
        } else {
            curve.shift(t, wanted);
        }
        announceChange();
    }

    void Copy(Control* from) override {
        if (!from || from->SuperClassID() != SUPER_CLASS) {
            return;
        }
        recordForUndo();
        if (const auto* keyed = dynamic_cast<KeyedControl*>(from)) {
            curve = keyed->curve;
        } else {
            Interval unused;
            curve.keys.clear();
            from->GetValue(GetCOREInterface()->GetTime(), curve.constant.data(), unused);
        }
        announceChange();
    }

    RefTargetHandle Clone(RemapDir& remap) override {
        auto* clone = new KeyedControl;
        clone->curve = curve;
        BaseClone(this, clone, remap);
        return clone;
    }

    IOResult Save(ISave* save) override { return save->WriteChunk(CURVE_CHUNK, curve.constant, curve.keys); }

    /// A number that is not finite would reach the engine, and the renderer would draw nothing that it touches.
    IOResult Load(ILoad* load) override {
        const IOResult result = load->ReadChunks(
            [&](const USHORT id) { return id == CURVE_CHUNK ? load->ReadValues(curve.constant, curve.keys) : IO_OK; });
        const auto isFinite = [](const Sample& sample) {
            return std::ranges::all_of(sample, [](float f) { return std::isfinite(f); });
        };
        const bool finite = isFinite(curve.constant) &&
                            std::ranges::all_of(curve.keys, [&](const auto& key) { return isFinite(key.value); });
        if (!finite) {
            if (auto* reader = dynamic_cast<HostStandin::ChunkReader*>(load)) {
                reader->refuse(u"holds a value that is not a finite number");
            }
        }
        return finite ? result : IO_ERROR;
    }

private:
    using Sample = typename Curve<N>::Sample;

    static constexpr USHORT CURVE_CHUNK = 1;

    /// Undo and redo both exchange the controller's curve with the one kept here.
    class CurveRestore final : public RestoreObj {
    public:
        explicit CurveRestore(KeyedControl& control) : handle(GetHandleByAnim(&control)), other(control.curve) {}

        void Restore(int) override { Redo(); }
        void Redo() override {
            if (KeyedControl* changed = control()) {
                std::swap(changed->curve, other);
            }
        }
        void StepReplayed() override {
            if (KeyedControl* changed = control()) {
                changed->announceChange();
            }
        }

    private:
        KeyedControl* control() const { return static_cast<KeyedControl*>(GetAnimByHandle(handle)); }

        const AnimHandle handle;
        Curve<N> other;
    };

    static Sample sum(Sample sample, const void* floats) {
        Sample added;
        std::memcpy(added.data(), floats, sizeof(Sample));
        std::ranges::transform(sample, added, sample.begin(), std::plus());
        return sample;
    }

    void recordForUndo() {
        if (theHold.Holding()) {
            theHold.Put(new CurveRestore(*this));
        }
    }

    void announceChange() { NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE); }

    Curve<N> curve;
};

using FloatControl = KeyedControl<1, CTRL_FLOAT_CLASS_ID>;
using Point3Control = KeyedControl<3, CTRL_POINT3_CLASS_ID>;
using Point4Control = KeyedControl<4, CTRL_POINT4_CLASS_ID>;

HostStandin::BuiltInClass<FloatControl> floatClass(CTRL_FLOAT_CLASS_ID, LINEAR_CONTROL_CLASS_ID, u"Linear Float",
                                                   false);
HostStandin::BuiltInClass<Point3Control> point3Class(CTRL_POINT3_CLASS_ID, LINEAR_CONTROL_CLASS_ID, u"Linear Point3",
                                                     false);
HostStandin::BuiltInClass<Point4Control> point4Class(CTRL_POINT4_CLASS_ID, LINEAR_CONTROL_CLASS_ID, u"Linear Point4",
                                                     false);

} // namespace

Control* NewDefaultFloatController() {
    return new FloatControl;
}

Control* NewDefaultPoint3Controller() {
    return new Point3Control;
}

Control* NewDefaultPoint4Controller() {
    return new Point4Control;
}
