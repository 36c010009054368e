#pragma once

#include <host/control.h>
#include <host/math.h>

#include <memory>
#include <vector>

class INode;

namespace HostStandin {

/// `tm` in the space of `parent`. Of a parent that has been scaled flat, only the position counts.
Matrix3 relativeTo(const Matrix3& tm, const Matrix3& parent);

/// A frame at `eye` whose -Z points at `target`. Its X is level; when it looks straight up or down, `verticalX`.
Matrix3 aimedAt(const Point3& eye, const Point3& target, const Point3& verticalX = {1.f, 0.f, 0.f});

/// Gives `node` that position in world space at `t`, its rotation and scale as they are: what setting its transform
/// with the position changed does, without working the transform out and back where the node stands in the world and
/// its controller holds a constant alone.
void moveNodeTo(INode& node, TimeValue t, const Point3& position);

/// Position, rotation and scale, each constant or keyed.
class TransformControl : public Control {
public:
    template <class T>
    struct Key {
        TimeValue time;
        T value;
    };
    /// In order of time.
    template <class T>
    using Track = std::vector<Key<T>>;

    struct Tracks {
        Track<Point3> position;
        Track<Quat> rotation;
        Track<Point3> scale;

        bool empty() const { return position.empty() && rotation.empty() && scale.empty(); }
    };

    struct Animation {
        Animation() = default;
        Animation(const Animation& other);
        Animation(Animation&&) noexcept = default;
        Animation& operator=(const Animation& other);
        Animation& operator=(Animation&&) noexcept = default;
        ~Animation() = default;

        bool hasKeys() const { return keys && !keys->empty(); }
        /// Made when the first key is.
        Tracks& tracks();

        /// Exactly what was set, shear included. With keys, it gives the parts that have none.
        Matrix3 constant;
        /// Null for the many transforms that never had a key, which then take no room for tracks.
        std::unique_ptr<Tracks> keys;
    };

    /// Keys are kept in the controller itself, so it references nothing and keeps no room for links to targets.
    TransformControl() : Control(0) {}

    /// Every node has one: they come from the pool that the nodes come from.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* control, std::size_t bytes) noexcept;

    /// For a new parent: appends `change` to the transform at all times.
    void transformAllKeys(const Matrix3& change);
    /// Without keys and outside of animate mode, moves the constant to `position`, as setting it with that position
    /// would, and answers true; otherwise answers false, having done nothing.
    bool moveConstantTo(const Point3& position);

    SClass_ID SuperClassID() override { return CTRL_MATRIX3_CLASS_ID; }
    Class_ID ClassID() override { return {PRS_CONTROL_CLASS_ID, 0}; }
    BOOL IsAnimated() override { return NumKeys() > 0; }

    void GetValue(TimeValue t, void* value, Interval& valid, GetSetMethod method) override;
    void SetValue(TimeValue t, void* value, int commit, GetSetMethod method) override;
    void Copy(Control* from) override;
    int NumKeys() override { return static_cast<int>(keyTimes().size()); }
    TimeValue GetKeyTime(const int index) override { return keyTimes().at(index); }

    /// Made without a look in the class directory, which each of many clones would take.
    RefTargetHandle Clone(RemapDir& remap) override;
    void BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) override;
    IOResult Save(ISave* save) override;
    IOResult Load(ILoad* load) override;

protected:
    explicit TransformControl(const std::uint32_t targetsInPlace) : Control(targetsInPlace) {}

private:
    Matrix3 localAt(TimeValue t, Interval& valid) const;
    void replace(Animation changed);
    /// For a controller without keys, whose constant is all that changes.
    void replaceConstant(const Matrix3& constant);
    std::vector<TimeValue> keyTimes() const;

    Animation animation;
};

} // namespace HostStandin
