#pragma once

#include "tamrixmax/maxapi/shadecontextcommon.h"

namespace Tamrix {

/// For a ray that has left the scene.
class EnvironmentShadeContext final : public ShadeContextCommon {
public:
    static constexpr Class_ID CLASS_ID{0x6E816801, 0xAD8731C6};

    /// The cache may be null.
    EnvironmentShadeContext(IShadeContext& context, MapEvalCache* cache, const RenderParams& params)
        : ShadeContextCommon(context, cache, params) {}

    Class_ID ClassID() override { return CLASS_ID; }
    int FaceNumber() override { return 0; }

    Point3 Normal() override { return -V(); }
    Point3 GNormal() override { return -V(); }
    float Curve() override { return 0.001f; }
    Point3 ReflectVector() override { return -V(); }
    Point3 RefractVector(float) override { return V(); }
    void SetIOR(float) override {}
    float GetIOR() override { return 1.f; }

    Point3 P() override { return toPoint3(engineContext->getRay().at(NOMINAL_DISTANCE)); }
    Point3 PObj() override { return P(); }
    Point3 PObjRelBox() override { return V(); }
    void DP(Point3&, Point3&) override {}
    Point3 DP() override { return {}; }
    Point3 DPObj() override { return {}; }
    Point3 DPObjRelBox() override { return {}; }
    Box3 ObjectBox() override { return {}; }

    void ScreenUV(Point2& uv, Point2& duv) override;
    IPoint2 ScreenCoord() override;
    Point3 UVW(int channel) override;
    Point3 DUVW(int) override { return {}; }
    void DPdUVW(Point3 dP[3], int channel) override;

    Point3 PointTo(const Point3& point, RefFrame frame) override;
    Point3 PointFrom(const Point3& point, RefFrame) override { return point; }
    Point3 VectorTo(const Point3& vector, RefFrame) override { return vector; }
    Point3 VectorFrom(const Point3& vector, RefFrame) override { return vector; }

private:
    /// How far along the ray the point is said to be.
    static constexpr float NOMINAL_DISTANCE = 100.f;

    float getBackdropDistance() const;
};

} // namespace Tamrix
