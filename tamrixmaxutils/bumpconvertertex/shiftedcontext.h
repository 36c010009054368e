#pragma once

#include "tamrixmaxutils/framework/overridableshadecontext.h"

#include <cmath>

namespace Tamrix {

/// A point moved by small offsets of its position, its coordinates, its view and its place on the screen, which
/// also stand for its footprint.
class BumpConverterShadeContext final : public OverridableMaxShadeContext {
public:
    using OverridableMaxShadeContext::OverridableMaxShadeContext;

    Point3 uvwOffset;
    /// In world space.
    Point3 positionOffset;
    Point3 viewOffset;
    Point2 screenOffset;

    /// Turns every offset the other way.
    void negateOffsets() {
        uvwOffset = -uvwOffset;
        positionOffset = -positionOffset;
        viewOffset = -viewOffset;
        screenOffset = -screenOffset;
    }

    using OverridableMaxShadeContext::DP;
    Point3 P() override { return OverridableMaxShadeContext::P() + positionOffset; }
    Point3 DP() override { return absolute(positionOffset); }
    Point3 PObj() override { return OverridableMaxShadeContext::PObj() + VectorTo(positionOffset, REF_OBJECT); }
    Point3 DPObj() override { return absolute(VectorTo(positionOffset, REF_OBJECT)); }
    Point3 UVW(const int channel) override { return OverridableMaxShadeContext::UVW(channel) + uvwOffset; }
    Point3 DUVW(int) override { return absolute(uvwOffset); }
    void ScreenUV(Point2& uv, Point2& duv) override {
        OverridableMaxShadeContext::ScreenUV(uv, duv);
        uv += screenOffset;
        duv = {std::abs(screenOffset.x), std::abs(screenOffset.y)};
    }
    Point3 V() override { return OverridableMaxShadeContext::V() + viewOffset; }
    float Curve() override { return std::abs(viewOffset.x + viewOffset.y + viewOffset.z) * (1.f / 3.f); }

private:
    static Point3 absolute(const Point3& vector) {
        return {std::abs(vector.x), std::abs(vector.y), std::abs(vector.z)};
    }
};

} // namespace Tamrix
