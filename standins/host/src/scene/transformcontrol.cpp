#include "standins/host/src/scene/transformcontrol.h"

#include "standins/host/src/core/blockpool.h"

#include "standins/host/src/scene/undo.h"

#include <host/animation.h>
#include <host/node.h>
#include <host/saveload.h>
#include <host/subsystem.h>

#include <set>

namespace HostStandin {
namespace {

constexpr USHORT ANIMATION_CHUNK = 1;

template <class T>
using Key = TransformControl::Key<T>;
template <class T>
using Track = TransformControl::Track<T>;

struct Parts {
    explicit Parts(const Matrix3& tm) { DecomposeMatrix(tm, position, rotation, scale); }

    Matrix3 matrix() const { return ComposeMatrix(position, rotation, scale); }

    Point3 position;
    Quat rotation;
    Point3 scale;
};

Point3 blend(const Point3& a, const Point3& b, const float fraction) {
    return a + (b - a) * fraction;
}

Quat blend(const Quat& a, const Quat& b, const float fraction) {
    return Slerp(a, b, fraction);
}

/// `value`, changed as `from` was changed to `to`.
Point3 shifted(const Point3& value, const Point3& from, const Point3& to) {
    return value + (to - from);
}

Quat shifted(const Quat& value, const Quat& from, const Quat& to) {
    return value * Quat(-from.x, -from.y, -from.z, from.w) * to;
}

/// Whether the two differ only by the rounding of a trip through a matrix.
bool isSame(const Point3& a, const Point3& b) {
    return a.Equals(b, 2e-6f * std::max(1.f, Length(a)));
}

bool isSame(const Quat& a, const Quat& b) {
    const Quat difference = shifted(Quat(), a, b);
    return Point3(difference.x, difference.y, difference.z).Equals({}, 2e-6f);
}

template <class T>
T valueAt(const Track<T>& track, const TimeValue t, const T& constant, Interval& valid) {
    if (track.size() < 2) {
        return track.empty() ? constant : track.front().value;
    }
    if (t <= track.front().time) {
        valid &= Interval(TIME_NegInfinity, track.front().time);
        return track.front().value;
    }
    if (t >= track.back().time) {
        valid &= Interval(track.back().time, TIME_PosInfinity);
        return track.back().value;
    }
    const auto next = std::ranges::upper_bound(track, t, {}, &Key<T>::time);
    const Key<T>& previous = next[-1];
    valid &= previous.value == next->value ? Interval(previous.time, next->time) : Interval(t, t);
    const double fraction = (double(t) - previous.time) / (double(next->time) - previous.time);
    return blend(previous.value, next->value, static_cast<float>(fraction));
}

template <class T>
void setAt(Track<T>& track, const TimeValue t, const T& former, const T& value) {
    if (isSame(former, value)) {
        return;
    }
    if (!Animating()) {
        for (Key<T>& key : track) {
            key.value = shifted(key.value, former, value);
        }
        return;
    }
    if (track.empty()) {
        track.push_back({0, former});
    }
    const auto at = std::ranges::lower_bound(track, t, {}, &Key<T>::time);
    if (at != track.end() && at->time == t) {
        at->value = value;
    } else {
        track.insert(at, {t, value});
    }
}

template <class T>
bool isInOrder(const Track<T>& track) {
    return std::ranges::adjacent_find(track, std::greater_equal(), &Key<T>::time) == track.end();
}

class LookAtControl final : public TransformControl {
public:
    LookAtControl() : TransformControl(1) {}

    Class_ID ClassID() override { return {LOOKAT_CONTROL_CLASS_ID, 0}; }

    RefTargetHandle Clone(RemapDir& remap) override { return ReferenceTarget::Clone(remap); }

    INode* GetTarget() override { return target; }
    RefResult SetTarget(INode* node) override {
        const RefResult result = ReplaceReference(0, node);
        if (result == REF_SUCCEED) {
            NotifyDependents(FOREVER, PART_TM, REFMSG_CHANGE);
        }
        return result;
    }

    void GetValue(const TimeValue t, void* value, Interval& valid, const GetSetMethod method) override {
        TransformControl::GetValue(t, value, valid, method);

        // The target's position may hang on this very node, which then counts as not yet turned.
        thread_local std::vector<const LookAtControl*> aiming;
        if (!target || method != CTRL_RELATIVE || std::ranges::count(aiming, this) > 0) {
            return;
        }
        aiming.push_back(this);
        const Point3 targetPosition = target->GetNodeTM(t, &valid).GetTrans();
        aiming.pop_back();

        Matrix3& world = *static_cast<Matrix3*>(value);
        if (Parts parts(world); parts.position != targetPosition) {
            parts.rotation = Quat(aimedAt(parts.position, targetPosition, world.GetRow(0)));
            world = parts.matrix();
        }
    }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return target; }
    void SetReference(int, const RefTargetHandle node) override { target = dynamic_cast<INode*>(node); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID& partId, const RefMessage message,
                               BOOL) override {
        return message == REFMSG_CHANGE && partId == PART_TM ? REF_SUCCEED : REF_STOP;
    }

private:
    INode* target = nullptr;
};

BuiltInClass<TransformControl> prsClass(CTRL_MATRIX3_CLASS_ID, {PRS_CONTROL_CLASS_ID, 0}, u"PRS", false);
BuiltInClass<LookAtControl> lookAtClass(CTRL_MATRIX3_CLASS_ID, {LOOKAT_CONTROL_CLASS_ID, 0}, u"LookAt", false);

} // namespace

Matrix3 relativeTo(const Matrix3& tm, const Matrix3& parent) {
    if (parent.IsIdentity()) {
        return tm;
    }
    return tm * (parent.Determinant() != 0.f ? Inverse(parent) : TransMatrix(-parent.GetTrans()));
}

Matrix3 aimedAt(const Point3& eye, const Point3& target, const Point3& verticalX) {
    const Point3 z = Normalize(eye - target);
    const Point3 level = CrossProd({0.f, 0.f, 1.f}, z);
    const Point3 x = Length(level) > 1e-5f ? level : verticalX;
    Matrix3 tm(x, CrossProd(z, x), z, eye);
    tm.Orthogonalize();
    return tm;
}

TransformControl::Animation::Animation(const Animation& other)
    : constant(other.constant), keys(other.hasKeys() ? std::make_unique<Tracks>(*other.keys) : nullptr) {}

TransformControl::Animation& TransformControl::Animation::operator=(const Animation& other) {
    // The keys are copied before the old ones go, in case they are the same.
    keys = other.hasKeys() ? std::make_unique<Tracks>(*other.keys) : nullptr;
    constant = other.constant;
    return *this;
}

TransformControl::Tracks& TransformControl::Animation::tracks() {
    if (!keys) {
        keys = std::make_unique<Tracks>();
    }
    return *keys;
}

Matrix3 TransformControl::localAt(const TimeValue t, Interval& valid) const {
    if (!animation.hasKeys()) {
        return animation.constant;
    }
    const Parts constant(animation.constant);
    const Tracks& tracks = *animation.keys;
    return ComposeMatrix(valueAt(tracks.position, t, constant.position, valid),
                         valueAt(tracks.rotation, t, constant.rotation, valid),
                         valueAt(tracks.scale, t, constant.scale, valid));
}

void TransformControl::GetValue(const TimeValue t, void* value, Interval& valid, const GetSetMethod method) {
    Matrix3& tm = *static_cast<Matrix3*>(value);
    tm = method == CTRL_RELATIVE && !tm.IsIdentity() ? localAt(t, valid) * tm : localAt(t, valid);
}

void TransformControl::SetValue(const TimeValue t, void* value, int, const GetSetMethod method) {
    const Matrix3& given = *static_cast<const Matrix3*>(value);
    // Only keys take the change in parts, and outside of animate mode only those that there are.
    if (!Animating() && !animation.hasKeys()) {
        // Without keys, the constant is all there is to change.
        replaceConstant(method == CTRL_RELATIVE ? animation.constant * given : given);
        return;
    }
    const Matrix3 current = localAt(t, IgnoredValidity());
    Animation changed = animation;
    changed.constant = method == CTRL_RELATIVE ? current * given : given;
    const Parts former(current);
    const Parts parts(changed.constant);
    Tracks& tracks = changed.tracks();
    setAt(tracks.position, t, former.position, parts.position);
    setAt(tracks.rotation, t, former.rotation, parts.rotation);
    setAt(tracks.scale, t, former.scale, parts.scale);
    replace(std::move(changed));
}

bool TransformControl::moveConstantTo(const Point3& position) {
    if (Animating() || animation.hasKeys()) {
        return false;
    }
    Matrix3 moved = animation.constant;
    moved.SetTrans(position);
    replaceConstant(moved);
    return true;
}

void TransformControl::transformAllKeys(const Matrix3& change) {
    const Parts parts(change);
    Animation changed = animation;
    changed.constant *= change;
    if (changed.keys) {
        for (Key<Point3>& key : changed.keys->position) {
            key.value = key.value * change;
        }
        for (Key<Quat>& key : changed.keys->rotation) {
            key.value = key.value * parts.rotation;
        }
        for (Key<Point3>& key : changed.keys->scale) {
            key.value *= parts.scale;
        }
    }
    replace(std::move(changed));
}

void TransformControl::Copy(Control* from) {
    if (const auto* keyed = dynamic_cast<TransformControl*>(from)) {
        replace(keyed->animation);
    } else if (from && from->SuperClassID() == CTRL_MATRIX3_CLASS_ID) {
        Animation taken;
        from->GetValue(0, &taken.constant, IgnoredValidity());
        replace(std::move(taken));
    }
}

void TransformControl::replace(Animation changed) {
    changeUndoably(*this, std::move(changed), [](TransformControl& control, Animation& other) {
        std::swap(control.animation, other);
        control.NotifyDependents(FOREVER, PART_TM, REFMSG_CHANGE);
    });
}

void TransformControl::replaceConstant(const Matrix3& constant) {
    changeUndoably(*this, constant, [](TransformControl& control, Matrix3& other) {
        std::swap(control.animation.constant, other);
        control.NotifyDependents(FOREVER, PART_TM, REFMSG_CHANGE);
    });
}

std::vector<TimeValue> TransformControl::keyTimes() const {
    std::set<TimeValue> times;
    if (!animation.hasKeys()) {
        return {};
    }
    const auto collect = [&](const auto& track) {
        for (const auto& key : track) {
            times.insert(key.time);
        }
    };
    collect(animation.keys->position);
    collect(animation.keys->rotation);
    collect(animation.keys->scale);
    return {times.begin(), times.end()};
}

void* TransformControl::operator new(const std::size_t bytes) {
    return BlockPool::allocate(bytes);
}

void TransformControl::operator delete(void* const control, const std::size_t bytes) noexcept {
    BlockPool::release(control, bytes);
}

RefTargetHandle TransformControl::Clone(RemapDir& remap) {
    TransformControl* clone = nullptr;
    {
        // As for any new instance, what the constructor sets up is neither undone nor keyed.
        const SuspendAll unrecorded;
        clone = new TransformControl;
    }
    BaseClone(this, clone, remap);
    return clone;
}

void TransformControl::BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) {
    static_cast<TransformControl*>(to)->animation = static_cast<TransformControl*>(from)->animation;
    Control::BaseClone(from, to, remap);
}

IOResult TransformControl::Save(ISave* save) {
    static const Tracks NO_KEYS;
    const Tracks& tracks = animation.keys ? *animation.keys : NO_KEYS;
    return save->WriteChunk(ANIMATION_CHUNK, animation.constant, tracks.position, tracks.rotation, tracks.scale);
}

IOResult TransformControl::Load(ILoad* load) {
    Tracks& tracks = animation.tracks();
    const IOResult result = load->ReadChunks([&](const USHORT chunk) {
        return chunk == ANIMATION_CHUNK
                   ? load->ReadValues(animation.constant, tracks.position, tracks.rotation, tracks.scale)
                   : IO_OK;
    });
    const bool ordered = isInOrder(tracks.position) && isInOrder(tracks.rotation) && isInOrder(tracks.scale);
    if (tracks.empty()) {
        animation.keys.reset();
    }
    return ordered ? result : IO_ERROR;
}

} // namespace HostStandin

Control* NewDefaultMatrix3Controller() {
    return new HostStandin::TransformControl;
}

Control* CreateLookatControl() {
    return new HostStandin::LookAtControl;
}
