#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/pointshadecontext.h"

namespace Tamrix {

/// Evaluates maps at mapping coordinates, with no surface and no render behind them. Its owner sets the public
/// members before each evaluation. Maps of either plug-in recognise it by its type.
class TAMRIX_CONTRACT UvwContext final : public PointShadeContext {
public:
    /// By channel, starting over after the last. Never empty.
    Stack<Pos> uvws = {Pos::ZERO};
    Pos position;
    Dir normal = Dir::UNIT_Z;

    /// Without a finite camera position, the view is the direction whose longitude and latitude are the coordinates.
    explicit UvwContext(const TimeValue time, const Pos& camera = Pos(INFINITE_FLOAT))
        : time(time), camera(camera), hasCamera(isFinite(camera)) {}

    TimeValue CurTime() override { return time; }

    Point3 Normal() override { return toPoint3(normal); }
    Point3 V() override {
        if (hasCamera) {
            return toPoint3(normalize(position - camera));
        }
        const float theta = (1.f - uvws.back().y) * PI;
        const float phi = uvws.back().x * 2.f * PI;
        return {std::cos(phi) * std::sin(theta), std::sin(phi) * std::sin(theta), std::cos(theta)};
    }
    Point3 CamPos() override { return toPoint3(hasCamera ? camera : position + Dir::UNIT_Z); }

    Point3 P() override { return toPoint3(position); }
    Box3 ObjectBox() override { return {{}, {1.f, 1.f, 0.f}}; }

    void ScreenUV(Point2& uv, Point2& duv) override {
        uv = {uvws.back().x, uvws.back().y};
        duv = {};
    }
    IPoint2 ScreenCoord() override { return {int(uvws.back().x * SCREEN.x), int(uvws.back().y * SCREEN.y)}; }

    Point3 UVW(const int channel) override { return toPoint3(uvws[unsigned(channel) % unsigned(uvws.size())]); }

private:
    static constexpr Vector2 SCREEN{640.f, 480.f};

    const TimeValue time;
    const Pos camera;
    const bool hasCamera;
};

} // namespace Tamrix
