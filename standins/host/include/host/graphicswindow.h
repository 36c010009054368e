#pragma once

#include <host/api.h>
#include <host/color.h>
#include <windows/types.h>

#include <span>

/// Render limits: how a graphics window treats what it is given.
inline constexpr DWORD GW_WIREFRAME = 0x1;
inline constexpr DWORD GW_ILLUM = 0x2;
inline constexpr DWORD GW_Z_BUFFER = 0x20;
inline constexpr DWORD GW_BACKCULL = 0x100;
/// Nothing is drawn; what touches the hit region sets the hit code.
inline constexpr DWORD GW_PICK = 0x1000;
inline constexpr DWORD GW_SHADE_CTRL = 0x20000;
inline constexpr DWORD GW_TRANSPARENCY = 0x40000;
inline constexpr DWORD GW_EDGES_ONLY = 0x200000;
inline constexpr DWORD GW_TRANSPARENT_PASS = 0x400000;

enum ColorType { LINE_COLOR, FILL_COLOR };

enum MarkerType { POINT_MRKR = 0, DOT_MRKR = 13, DOT2_MRKR = 21 };

inline constexpr int HITTYPE_POINT = 1;
inline constexpr int HITTYPE_BOX = 2;
inline constexpr int HIT_ABORTONHIT = 0x8;

/// How a surface looks in a viewport.
struct Material {
    Point3 Kd{0.5f, 0.5f, 0.5f};
    float opacity = 1.f;
};

/// The pixels that a hit test looks at; all four edges belong to it.
struct HitRegion {
    RECT rect = {};
    /// When false, a shape must lie wholly inside.
    bool crossing = true;
};

/// `points` holds one point for `HITTYPE_POINT`, two opposite corners for `HITTYPE_BOX`.
HOST_API void MakeHitRegion(HitRegion& region, int type, int crossing, int epsilon, const IPoint2* points);

/// Immediate drawing and hit testing in a viewport. Points are given in the space set by `setTransform`.
class HOST_API GraphicsWindow {
public:
    virtual int getWinSizeX() const = 0;
    virtual int getWinSizeY() const = 0;

    virtual void setTransform(const Matrix3& objectToWorld) = 0;
    virtual Matrix3 getTransform() const = 0;
    /// To pixels from the top left corner, with the depth in z. Answers non-zero for a point behind the viewer.
    virtual DWORD transPoint(const Point3* in, Point3* out) const = 0;

    virtual void setRndLimits(DWORD limits) = 0;
    virtual DWORD getRndLimits() const = 0;
    DWORD getRndMode() const { return getRndLimits(); }

    virtual void setColor(ColorType type, const Point3& color) = 0;
    void setColor(ColorType type, float r, float g, float b) { setColor(type, Point3(r, g, b)); }
    virtual void setMaterial(const Material& material) = 0;
    virtual Material* getMaterial() = 0;

    /// `colors` (one per point) may be null for the line colour. `edgeFlags` (one per segment) may be null; a segment
    /// whose flag is 0 is left out.
    virtual void polyline(int count, const Point3* points, const Point3* colors, bool closed, const int* edgeFlags) = 0;
    /// Separate lines in the line colour, from each two points.
    virtual void segments(std::span<const Point3> points) = 0;
    /// Filled triangles, from each three points.
    virtual void triangles(std::span<const Point3> corners, const AColor& color) = 0;

    /// Markers have the line colour. Those between `startMarkers` and `endMarkers` are drawn as one batch.
    virtual void startMarkers() = 0;
    virtual void marker(const Point3* position, MarkerType type) = 0;
    virtual void endMarkers() = 0;

    virtual void setHitRegion(const HitRegion* region) = 0;
    virtual void clearHitCode() = 0;
    virtual BOOL checkHitCode() const = 0;
    /// The depth of the nearest hit since `clearHitCode`.
    virtual float getHitDistance() const = 0;

protected:
    ~GraphicsWindow() = default;
};

inline constexpr int COLOR_SELECTION = 0;
inline constexpr int COLOR_SUBSELECTION = 1;
inline constexpr int COLOR_FREEZE = 2;
inline constexpr int COLOR_DEPENDENT = 64;

/// One of the user's viewport colours.
HOST_API Point3 GetUIColor(int which);

inline Point3 GetSelColor() {
    return GetUIColor(COLOR_SELECTION);
}

inline Point3 GetFreezeColor() {
    return GetUIColor(COLOR_FREEZE);
}
