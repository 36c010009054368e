#include "tamrixmaxutils/fractal/densitymap.h"

#include "tamrixmaxshared/shadecontextbase.h"

#include <host/material.h>

#include <algorithm>
#include <cmath>

namespace Tamrix {

namespace {

/// A point of the fractal's object space and nothing else: there is no surface, view, node or light there.
class PositionContext final : public ShadeContextBase {
public:
    explicit PositionContext(const Point3& position) : position(position) {}

    BOOL InMtlEditor() override { return FALSE; }
    int ProjType() override { return 0; }
    LightDesc* Light(int) override { return nullptr; }
    TimeValue CurTime() override { return 0; }
    int FaceNumber() override { return 0; }
    Point3 Normal() override { return {0.f, 0.f, 1.f}; }
    Point3 GNormal() override { return {0.f, 0.f, 1.f}; }
    Point3 V() override { return {1.f, 0.f, 0.f}; }
    void SetView(Point3) override {}
    Point3 ReflectVector() override { return {}; }
    Point3 RefractVector(float) override { return {}; }
    Point3 CamPos() override { return {}; }
    Point3 P() override { return position; }
    Point3 DP() override { return {}; }
    Point3 PObj() override { return position; }
    Point3 DPObj() override { return {}; }
    Box3 ObjectBox() override { return {{-1.f, -1.f, -1.f}, {1.f, 1.f, 1.f}}; }
    Point3 PObjRelBox() override { return position; }
    Point3 DPObjRelBox() override { return {}; }
    void ScreenUV(Point2& uv, Point2& duv) override { uv = duv = {}; }
    IPoint2 ScreenCoord() override { return {}; }
    Point3 UVW(int) override { return {}; }
    Point3 DUVW(int) override { return {}; }
    void DPdUVW(Point3 dP[3], int) override { dP[0] = dP[1] = dP[2] = {}; }
    void GetBGColor(Color& background, Color& transparency, BOOL) override { background = transparency = {}; }
    Point3 PointTo(const Point3&, RefFrame) override { return {}; }
    Point3 PointFrom(const Point3&, RefFrame) override { return {}; }
    Point3 VectorTo(const Point3&, RefFrame) override { return {}; }
    Point3 VectorFrom(const Point3&, RefFrame) override { return {}; }

private:
    const Point3 position;
};

} // namespace

float DensityMap::getValue(const Pos& position) const {
    if (!texmap) {
        return 0.f;
    }
    PositionContext context(Point3(position.x, position.y, position.z));
    const float value = texmap->EvalMono(context);
    return std::isfinite(value) && value > 0.f ? std::min(value, 1.f) : 0.f;
}

} // namespace Tamrix
