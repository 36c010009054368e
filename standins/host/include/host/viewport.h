#pragma once

// Viewports, and the callbacks through which the mouse reaches a plug-in.

#include <host/math.h>
#include <host/types.h>

class GraphicsWindow;
class INode;
class IObjParam;

/// Command modes: what a click in a viewport does.
inline constexpr int CID_OBJSELECT = 4;
inline constexpr int CID_PLAYANIMATION = 400;
inline constexpr int CID_STDPICK = 710;

inline constexpr DWORD SNAP_IN_3D = 0x1;
inline constexpr DWORD SNAP_IN_PLANE = 0x10;

/// The best snap so far, which `BaseObject::Snap` may improve. Lower priorities win.
struct SnapInfo {
    /// How far a snap reaches, in pixels.
    int strength = 8;
    /// The priority of vertices; below 1 they are not snapped to.
    int vertPriority = 1;

    int priority = std::numeric_limits<int>::max();
    Point3 bestWorld;
    Point2 bestScreen;
    int bestDist = std::numeric_limits<int>::max();
};

/// One viewport. Pixels count from its top left corner; the viewer looks down -Z of view space. Every change of the
/// view is announced by NOTIFY_VIEWPORT_CHANGE, and a move of its camera by a redraw.
class HOST_API ViewExp {
public:
    virtual GraphicsWindow* getGW() = 0;
    virtual void SetSize(int width, int height) = 0;
    virtual BOOL IsWire() const = 0;
    virtual void SetWire(BOOL wire) = 0;
    /// Always the whole viewport.
    virtual RECT GetDammageRect() const = 0;

    /// The view follows the camera at the current time. Null returns it to the view that it had before.
    virtual void SetViewCamera(INode* camera) = 0;
    virtual INode* GetViewCamera() const = 0;
    /// Leaves any camera for a perspective or a parallel view.
    virtual void SetViewUser(BOOL perspective) = 0;

    /// From world to view space. The setters are refused, with FALSE, in a camera view.
    virtual void GetAffineTM(Matrix3& tm) const = 0;
    virtual BOOL SetAffineTM(const Matrix3& tm) = 0;
    virtual BOOL IsPerspView() const = 0;
    /// Across the width, in radians. A parallel view is as wide as this angle is at the focal distance.
    virtual float GetFOV() const = 0;
    virtual BOOL SetFOV(float radians) = 0;
    virtual float GetFocalDist() const = 0;
    virtual BOOL SetFocalDist(float distance) = 0;

    /// The width of the view, in world units, at the depth of a point.
    virtual float GetVPWorldWidth(const Point3& worldPoint) const = 0;
    /// The user's factor on icons that keep their size on the screen.
    virtual float NonScalingObjectSize() const = 0;
    virtual void MapScreenToWorldRay(float x, float y, Ray& ray) const = 0;

    virtual BOOL getSafeFrameDisplay() const = 0;
    virtual void setSafeFrameDisplay(BOOL show) = 0;
    /// The rectangles of region and of blow-up renders, in pixels of the viewport. At first they cover it.
    virtual RECT GetRegionRect() const = 0;
    virtual void SetRegionRect(const RECT& rect) = 0;
    virtual RECT GetBlowupRect() const = 0;
    virtual void SetBlowupRect(const RECT& rect) = 0;

    /// From the construction plane to the world. It is the ground, or faces a parallel view that sees that edge-on.
    virtual void GetConstructionTM(Matrix3& tm) const = 0;
    virtual Point3 MapCPToWorld(const Point3& point) const = 0;
    /// How far the mouse has gone from `from` to `to` along the line through `base` in the direction `dir`.
    virtual float GetCPDisp(const Point3& base, const Point3& dir, const IPoint2& from, const IPoint2& to) const = 0;

    /// With a grid spacing above 0, points snap to what objects offer or else to the grid, and lengths to the grid.
    virtual void SetSnapSpacing(float spacing) = 0;
    /// The point under the mouse, in the space of `plane` or else of the construction plane. `out` gets its pixel.
    virtual Point3 SnapPoint(const IPoint2& in, IPoint2& out, const Matrix3* plane = nullptr, DWORD flags = 0) = 0;
    /// Marks in the viewport where the mouse would snap to.
    virtual void SnapPreview(const IPoint2& in, IPoint2& out, const Matrix3* plane = nullptr, DWORD flags = 0) = 0;
    virtual float SnapLength(float length) const = 0;

    /// The node that `Interface::PickNode` found last, if it is still there.
    virtual INode* GetClosestHit() const = 0;

protected:
    ~ViewExp() = default;
};

inline constexpr int MOUSE_ABORT = 0;
inline constexpr int MOUSE_POINT = 1;
inline constexpr int MOUSE_MOVE = 2;
inline constexpr int MOUSE_FREEMOVE = 6;

inline constexpr int CREATE_ABORT = -1;
inline constexpr int CREATE_STOP = 0;
inline constexpr int CREATE_CONTINUE = 1;

/// Shapes a new object from the user's clicks.
class HOST_API CreateMouseCallBack {
public:
    virtual ~CreateMouseCallBack() = default;

    /// `point` counts the clicks so far. `tm` places the node on the construction plane. Answers a CREATE_ value.
    virtual int proc(ViewExp* view, int message, int point, int flags, IPoint2 mouse, Matrix3& tm) = 0;
};

class HOST_API PickNodeCallback {
public:
    virtual ~PickNodeCallback() = default;

    virtual BOOL Filter(INode* node) = 0;
};

/// Takes the clicks in the viewports while the user picks something.
class HOST_API PickModeCallback {
public:
    virtual ~PickModeCallback() = default;

    /// Whether there is something to pick under the mouse; by default, a node that passes the filter.
    virtual BOOL HitTest(IObjParam* ip, ViewExp* view, IPoint2 mouse, int flags);
    /// Follows a successful hit test. TRUE ends the mode.
    virtual BOOL Pick(IObjParam* ip, ViewExp* view) = 0;
    /// TRUE ends the mode.
    virtual BOOL RightClick(IObjParam*, ViewExp*) { return FALSE; }
    virtual void EnterMode(IObjParam*) {}
    virtual void ExitMode(IObjParam*) {}
    virtual PickNodeCallback* GetFilter() { return nullptr; }
};
