#pragma once

#include <host/api.h>
#include <host/math.h>

inline constexpr int PROJ_PERSPECTIVE = 0;
inline constexpr int PROJ_PARALLEL = 1;

/// A parallel view of zoom 1 is this many units wide.
inline constexpr float VIEW_DEFAULT_WIDTH = 400.f;
/// The horizontal field of a perspective view that nothing has set.
inline constexpr float VIEW_DEFAULT_FOV = DegToRad(45.f);

/// The view of a viewport or camera, as a renderer gets it.
struct ViewParams {
    /// World to view, a moment ago and now.
    Matrix3 prevAffineTM;
    Matrix3 affineTM;
    int projType = PROJ_PERSPECTIVE;
    float hither = 0.1f;
    float yon = 1e30f;
    /// From the eye to what it looks at.
    float distance = 160.f;
    float zoom = 1.f;
    /// Horizontal, in radians.
    float fov = VIEW_DEFAULT_FOV;
    float nearRange = 0.f;
    float farRange = 1000.f;
};

/// The view for which an object makes its render mesh.
class HOST_API View {
public:
    float screenW = 640.f;
    float screenH = 480.f;
    Matrix3 worldToView;
    Matrix3 affineTM;
    int projType = PROJ_PERSPECTIVE;
    float fov = VIEW_DEFAULT_FOV;
    float pixelSize = 1.f;
    unsigned flags = 0;

    virtual ~View() = default;

    /// From view space to pixels.
    virtual Point2 ViewToScreen(Point3 point) = 0;
};
