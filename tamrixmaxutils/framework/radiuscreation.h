#pragma once

// Creation by mouse of an object that a click places and a drag sizes: the first point is the centre, the second's
// distance from it the radius. Objects that keep their size in a parameter of their own bind an
// IconSizeCreateCallback; others say in applyRadius what the radius does.

#include <host/paramblock.h>
#include <host/viewport.h>

#include <algorithm>
#include <functional>

namespace Tamrix {

class RadiusCreateCallback : public CreateMouseCallBack {
public:
    int proc(ViewExp* const view, const int message, const int point, int, IPoint2 mouse, Matrix3& tm) override {
        if (message == MOUSE_ABORT) {
            creationEnded(false);
            return CREATE_ABORT;
        }
        if (message == MOUSE_FREEMOVE) {
            view->SnapPreview(mouse, mouse, nullptr, SNAP_IN_PLANE);
            return CREATE_CONTINUE;
        }
        if ((message != MOUSE_POINT && message != MOUSE_MOVE) || point > 1) {
            return CREATE_CONTINUE;
        }
        const Point3 position = view->SnapPoint(mouse, mouse, nullptr, SNAP_IN_PLANE);
        if (point == 0) {
            centre = position;
            tm.SetTrans(centre);
            holdFirstPoint(tm);
            return CREATE_CONTINUE;
        }
        const float distance = Length(position - centre);
        tm = TransMatrix(centre);
        applyRadius(std::max(SMALLEST_RADIUS, distance), tm);
        if (message != MOUSE_POINT) {
            return CREATE_CONTINUE;
        }
        const bool created = distance > 0.f || !needsDrag();
        creationEnded(created);
        return created ? CREATE_STOP : CREATE_ABORT;
    }

protected:
    ~RadiusCreateCallback() = default;

    /// Shows the object small while the first point is held; by default through the node's scale.
    virtual void holdFirstPoint(Matrix3& tm) {
        tm.Scale(Point3(FIRST_POINT_SCALE, FIRST_POINT_SCALE, FIRST_POINT_SCALE));
    }

    /// The node's transform is the centre's translation when this is called.
    virtual void applyRadius(float radius, Matrix3& tm) = 0;

    /// Whether a click without a drag creates nothing, rather than an object of the smallest size.
    virtual bool needsDrag() const { return false; }

    /// Told once whether the object was made, when the creation stops or is abandoned.
    virtual void creationEnded(bool /*created*/) {}

private:
    /// The node's scale while the first point is held.
    static constexpr float FIRST_POINT_SCALE = 0.01f;
    /// A drag of no length still gives a size.
    static constexpr float SMALLEST_RADIUS = 0.0001f;

    Point3 centre;
};

/// How an object whose icon size is a parameter of its block is created.
struct IconSizing {
    /// An icon that barely shows, as while the first point is held.
    static constexpr float TINY = 0.001f;

    /// The icon's size while the first point is held; 0 leaves the size and scales the node down instead.
    float firstPointSize = 0.f;
    /// Whether a click without a drag creates nothing, rather than an icon of the smallest size.
    bool needsDrag = true;
};

/// For an object whose icon size is a parameter of its block: the drag sets it.
class IconSizeCreateCallback final : public RadiusCreateCallback {
public:
    explicit IconSizeCreateCallback(const IconSizing sizing) : sizing(sizing) {}

    /// The object's block, the id of its icon size, and what to tell the object as its creation ends.
    CreateMouseCallBack* bindTo(IParamBlock2& newBlock, const ParamID newSizeParam,
                                std::function<void(bool created)> newOnEnd = {}) {
        block = &newBlock;
        sizeParam = newSizeParam;
        onEnd = std::move(newOnEnd);
        return this;
    }

private:
    void holdFirstPoint(Matrix3& tm) override {
        if (sizing.firstPointSize > 0.f) {
            block->SetValue(sizeParam, 0, sizing.firstPointSize);
        } else {
            RadiusCreateCallback::holdFirstPoint(tm);
        }
    }
    void applyRadius(const float radius, Matrix3&) override { block->SetValue(sizeParam, 0, radius); }
    bool needsDrag() const override { return sizing.needsDrag; }
    void creationEnded(const bool created) override {
        if (onEnd) {
            onEnd(created);
        }
    }

    const IconSizing sizing;
    IParamBlock2* block = nullptr;
    ParamID sizeParam = 0;
    std::function<void(bool)> onEnd;
};

} // namespace Tamrix
