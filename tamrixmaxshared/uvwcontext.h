#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/shadecontextbase.h"

#include <host/view.h>

namespace Tamrix {

/// Evaluates maps at mapping coordinates, with no surface and no render behind them. Its owner sets the public
/// members before each evaluation. Maps of either plug-in recognise it by its type.
class TAMRIX_CONTRACT UvwContext final : public ShadeContextBase {
public:
    /// By channel, starting over after the last. Never empty.
    Stack<Pos> uvws = {Pos::ZERO};
    Pos position;
    Dir normal = Dir::UNIT_Z;

    /// Without a finite camera position, the view is the direction whose longitude and latitude are the coordinates.
    explicit UvwContext(const TimeValue time, const Pos& camera = Pos(INFINITE_FLOAT))
        : time(time), camera(camera), hasCamera(isFinite(camera)) {}

    BOOL InMtlEditor() override { return FALSE; }
    int ProjType() override { return PROJ_PERSPECTIVE; }
    LightDesc* Light(int) override { return nullptr; }
    TimeValue CurTime() override { return time; }
    int FaceNumber() override { return 0; }
    Point3 BarycentricCoords() override { return UVW(0); }
    void GetBGColor(Color&, Color&, BOOL) override {}

    Point3 Normal() override { return toPoint3(normal); }
    Point3 GNormal() override { return Normal(); }
    Point3 V() override {
        if (hasCamera) {
            return toPoint3(normalize(position - camera));
        }
        const float theta = (1.f - uvws.back().y) * PI;
        const float phi = uvws.back().x * 2.f * PI;
        return {std::cos(phi) * std::sin(theta), std::sin(phi) * std::sin(theta), std::cos(theta)};
    }
    void SetView(Point3) override {}
    Point3 ReflectVector() override { return -V(); }
    Point3 RefractVector(float) override { return V(); }
    Point3 CamPos() override { return toPoint3(hasCamera ? camera : position + Dir::UNIT_Z); }

    using ShadeContext::DP;
    Point3 P() override { return toPoint3(position); }
    Point3 PObj() override { return P(); }
    Point3 PObjRelBox() override { return P(); }
    Point3 DP() override { return {}; }
    Point3 DPObj() override { return {}; }
    Point3 DPObjRelBox() override { return {}; }
    Box3 ObjectBox() override { return {{}, {1.f, 1.f, 0.f}}; }

    void ScreenUV(Point2& uv, Point2& duv) override {
        uv = {uvws.back().x, uvws.back().y};
        duv = {};
    }
    IPoint2 ScreenCoord() override { return {int(uvws.back().x * SCREEN.x), int(uvws.back().y * SCREEN.y)}; }

    Point3 UVW(const int channel) override { return toPoint3(uvws[unsigned(channel) % unsigned(uvws.size())]); }
    Point3 DUVW(int) override { return {}; }
    void DPdUVW(Point3 dP[3], int) override { dP[0] = dP[1] = dP[2] = {}; }

    Point3 PointTo(const Point3& point, RefFrame) override { return point; }
    Point3 PointFrom(const Point3& point, RefFrame) override { return point; }
    Point3 VectorTo(const Point3& vector, RefFrame) override { return vector; }
    Point3 VectorFrom(const Point3& vector, RefFrame) override { return vector; }

private:
    static constexpr Vector2 SCREEN{640.f, 480.f};

    const TimeValue time;
    const Pos camera;
    const bool hasCamera;
};

} // namespace Tamrix
