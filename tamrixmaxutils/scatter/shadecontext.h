#pragma once

// The point at which the scatter core asks a scene map for a density or a scale.

#include "tamrixmaxshared/shadecontextbase.h"

#include <host/view.h>

namespace Tamrix {

/// Answers a scene map's questions from the engine's context of a point on a distribution object.
class MaxScatterShadeContext final : public ShadeContextBase {
public:
    /// `filter` is given to the map as its filtering switch.
    MaxScatterShadeContext(IShadeContext& engine, int filter);

    /// Whether the engine knows where the camera was: then the view runs from there to the point.
    const bool hasViewpoint;

    BOOL InMtlEditor() override { return FALSE; }
    int ProjType() override { return PROJ_PERSPECTIVE; }
    LightDesc* Light(int) override { return nullptr; }
    TimeValue CurTime() override;
    int FaceNumber() override { return 0; }
    Point3 BarycentricCoords() override { return UVW(0); }
    void GetBGColor(Color&, Color&, BOOL) override {}

    Point3 Normal() override;
    Point3 GNormal() override { return Normal(); }
    Point3 V() override;
    void SetView(Point3) override {}
    Point3 ReflectVector() override { return -V(); }
    Point3 RefractVector(float) override { return V(); }
    Point3 CamPos() override;

    using ShadeContext::DP;
    Point3 P() override;
    Point3 PObj() override { return P(); }
    Point3 PObjRelBox() override { return P(); }
    Point3 DP() override { return {}; }
    Point3 DPObj() override { return {}; }
    Point3 DPObjRelBox() override { return {}; }
    Box3 ObjectBox() override { return {{}, {1.f, 1.f, 1.f}}; }

    void ScreenUV(Point2& uv, Point2& duv) override;
    IPoint2 ScreenCoord() override;

    Point3 UVW(int channel) override;
    Point3 DUVW(int) override { return {}; }
    void DPdUVW(Point3 dP[3], int) override { dP[0] = dP[1] = dP[2] = {}; }

    Point3 PointTo(const Point3& point, RefFrame) override { return point; }
    Point3 PointFrom(const Point3& point, RefFrame) override { return point; }
    Point3 VectorTo(const Point3& vector, RefFrame) override { return vector; }
    Point3 VectorFrom(const Point3& vector, RefFrame) override { return vector; }
};

} // namespace Tamrix
