#pragma once

// The user's eyes and mouse in a viewport. Nothing reaches a screen: drawing is recorded.

#include <host/color.h>
#include <host/references.h>
#include <host/viewport.h>

#include <vector>

namespace HostStandin {

/// One batch of primitives, in world space.
struct DrawnShape {
    enum class Kind {
        /// Two points each.
        LINES,
        /// Three points each.
        TRIANGLES,
        MARKERS,
    };

    Kind kind = Kind::LINES;
    INode* node = nullptr;
    /// False for what `Display` drew.
    bool fromRenderItem = false;
    AColor color;
    std::vector<Point3> points;
};

/// What a viewport drew, shape by shape.
struct HOST_API Drawing {
    std::vector<DrawnShape> shapes;

    Drawing of(const INode* node) const;
    Drawing of(DrawnShape::Kind kind) const;
    /// The number of lines, triangles and markers.
    std::size_t primitiveCount() const;
    Box3 bounds() const;
};

/// Draws every node that is not hidden, at the current time, in the display mode that the display manager names.
/// Render items are made anew each time. What plug-ins drew into the graphics window since the last call comes first.
HOST_API Drawing drawViewport(ViewExp& view);
/// The same for one node, hidden or not.
HOST_API Drawing drawAlone(ViewExp& view, INode& node);

/// The pixel that shows a point.
HOST_API IPoint2 pixelOf(ViewExp& view, const Point3& worldPoint);

/// Where a viewport lies on the screen, for what is dropped on it from other windows; it takes the area's size.
/// Viewports draw nowhere, so until this is called they lie nowhere.
HOST_API void placeViewport(ViewExp& view, const RECT& screenArea);

/// Goes to the pick mode if there is one, and otherwise selects what is hit.
HOST_API void click(ViewExp& view, IPoint2 pixel);
/// Offers the right click to the current pick mode, which ends if it agrees.
HOST_API void rightClick(ViewExp& view);

/// Creates an object with the mouse, as one undo step. An unfinished creation is aborted with this object.
class HOST_API MouseCreation {
public:
    /// Throws for a class that is unknown or has no creation callback.
    MouseCreation(ViewExp& view, SClass_ID superClassId, Class_ID classId);
    MouseCreation(const MouseCreation&) = delete;
    ~MouseCreation();

    /// The next point: the first press of the button, its release, or a later click. The first one makes the node.
    void point(IPoint2 pixel);
    void move(IPoint2 pixel);
    void abort();

    bool isFinished() const { return callback == nullptr; }
    /// Null before the first point and after an abort.
    INode* node() const;

private:
    void send(int message, IPoint2 pixel);
    void finish(bool keep);

    ViewExp& view;
    TargetLock object;
    CreateMouseCallBack* callback = nullptr;
    ULONG nodeHandle = 0;
    int pointCount = 0;
    Matrix3 placement;
};

} // namespace HostStandin
