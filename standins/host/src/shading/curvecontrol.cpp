#include "standins/host/src/shading/blockshader.h"

#include <host/curvecontrol.h>
#include <host/subsystem.h>

namespace HostStandin {
namespace {

/// X, Y and the flags of each point. With fewer than two, the curve is the default line.
constexpr ParamID POINTS = 0;
const ParamRow PARAMS[] = {point3Param(POINTS, u"points").table()};

class CurveControl : public BlockShader<ICurveCtl>, private ICurve {
public:
    CurveControl();

    ICurve* GetControlCurve(const int index) override { return index == 0 ? this : nullptr; }

private:
    int GetNumPts() override { return int(points.size()); }
    CurvePoint GetPoint(TimeValue, const int index) override { return points.at(index); }

    float GetValue(TimeValue, const float x) override {
        const auto to =
            std::find_if(points.begin() + 1, points.end() - 1, [x](const CurvePoint& point) { return x < point.p.x; });
        const CurvePoint& from = to[-1];
        const Point2 span = to->p - from.p;
        if (!(span.x > 0.f)) {
            return to->p.y;
        }
        return from.p.y +
               span.y * eased((x - from.p.x) / span.x, from.flags & CURVEP_BEZIER, to->flags & CURVEP_BEZIER);
    }

    void SetPoints(const std::span<const CurvePoint> newPoints) override {
        block->ZeroCount(POINTS);
        for (const CurvePoint& point : newPoints) {
            const Point3 packed(point.p.x, point.p.y, float(point.flags));
            block->Append(POINTS, 1, &packed);
        }
    }

    /// The cubic from (0, 0) to (1, 1) whose slope is 0 at a level end and 1 at the other kind.
    static float eased(const float x, const bool startsLevel, const bool endsLevel) {
        if (x < 0.f || x > 1.f) {
            return x < 0.f ? (startsLevel ? 0.f : x) : (endsLevel ? 1.f : x);
        }
        return x + x * (1.f - x) * ((endsLevel ? x : 0.f) - (startsLevel ? 1.f - x : 0.f));
    }

    void readParameters(const TimeValue t) override {
        points.clear();
        for (int i = 0; i < block->Count(POINTS); ++i) {
            const Point3 packed = block->GetPoint3(POINTS, t, i);
            points.push_back({{packed.x, packed.y}, int(packed.z)});
        }
        if (points.size() < 2) {
            points = {{{0.f, 0.f}}, {{1.f, 1.f}}};
        }
    }

    std::vector<CurvePoint> points;
};

BuiltInClass<CurveControl> curveClass(REF_TARGET_CLASS_ID, {0x3c5e91a4, 0x27d06b18}, u"CurveControl", false);
ParamBlockDesc2 blockDesc({.name = u"curve", .classDesc = &curveClass}, PARAMS);

CurveControl::CurveControl() : BlockShader(curveClass) {
    CurveControl::readParameters(0);
}

} // namespace
} // namespace HostStandin

ICurveCtl* NewDefaultCurveCtl() {
    return new HostStandin::CurveControl;
}
