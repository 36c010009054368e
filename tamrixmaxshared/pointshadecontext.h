#pragma once

#include "tamrixmaxshared/shadecontextbase.h"

#include <host/view.h>

namespace Tamrix {

/// A shade context of a lone point, for maps evaluated away from a render: it has no face, light, background or
/// derivatives, it looks at the point as a perspective view would, and every space is the point's own. The contexts
/// that derive from it say where the point is, what it faces and from where it is seen.
class TAMRIX_CONTRACT PointShadeContext : public ShadeContextBase {
public:
    using ShadeContextBase::ShadeContextBase;

    BOOL InMtlEditor() override { return FALSE; }
    int ProjType() override { return PROJ_PERSPECTIVE; }
    LightDesc* Light(int) override { return nullptr; }
    int FaceNumber() override { return 0; }
    Point3 BarycentricCoords() override { return UVW(0); }
    void GetBGColor(Color&, Color&, BOOL) override {}

    Point3 GNormal() override { return Normal(); }
    void SetView(Point3) override {}
    Point3 ReflectVector() override { return -V(); }
    Point3 RefractVector(float) override { return V(); }

    using ShadeContext::DP;
    Point3 PObj() override { return P(); }
    Point3 PObjRelBox() override { return P(); }
    Point3 DP() override { return {}; }
    Point3 DPObj() override { return {}; }
    Point3 DPObjRelBox() override { return {}; }

    Point3 DUVW(int) override { return {}; }
    void DPdUVW(Point3 dP[3], int) override { dP[0] = dP[1] = dP[2] = {}; }

    Point3 PointTo(const Point3& point, RefFrame) override { return point; }
    Point3 PointFrom(const Point3& point, RefFrame) override { return point; }
    Point3 VectorTo(const Point3& vector, RefFrame) override { return vector; }
    Point3 VectorFrom(const Point3& vector, RefFrame) override { return vector; }
};

} // namespace Tamrix
