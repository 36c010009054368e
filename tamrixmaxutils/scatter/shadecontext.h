#pragma once

// The point at which the scatter core asks a scene map for a density or a scale.

#include "tamrixmaxshared/pointshadecontext.h"

namespace Tamrix {

/// Answers a scene map's questions from the engine's context of a point on a distribution object.
class MaxScatterShadeContext final : public PointShadeContext {
public:
    /// `filter` is given to the map as its filtering switch.
    MaxScatterShadeContext(IShadeContext& engine, int filter);

    /// Whether the engine knows where the camera was: then the view runs from there to the point.
    const bool hasViewpoint;

    TimeValue CurTime() override;

    Point3 Normal() override;
    Point3 V() override;
    Point3 CamPos() override;

    Point3 P() override;
    Box3 ObjectBox() override { return {{}, {1.f, 1.f, 1.f}}; }

    void ScreenUV(Point2& uv, Point2& duv) override;
    IPoint2 ScreenCoord() override;

    Point3 UVW(int channel) override;
};

} // namespace Tamrix
