#pragma once

#include "tamrixmax/mapsubstitutions/falloffratio.h"
#include "tamrixmax/mapsubstitutions/substitutionmapbase.h"

class ICurve;

namespace Tamrix {

/// A Falloff map that does not take the shade context's space for the camera's.
class FalloffSubstituteTex final : public Detail::SubstitutionMapBase {
public:
    FalloffSubstituteTex(Texmap& source, TimeValue t);

    Class_ID ClassID() override { return {0x6ec3730c, 0x8b24c8a1}; }
    void Update(TimeValue t, Interval& valid) override;

    /// The front and the side.
    int NumSubTexmaps() override { return END_COUNT; }
    Texmap* GetSubTexmap(int slot) override;
    void SetSubTexmap(int slot, Texmap* map) override;

    AColor EvalColor(ShadeContext& context) override;
    float EvalMono(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext& context) override;

private:
    static constexpr int END_COUNT = 2;

    struct End {
        Input input;
        float mapAmount = 0.f;

        bool usesMap() const { return input.map && mapAmount != 0.f; }
        AColor evalColor(ShadeContext& context) const;
        Point3 evalBump(ShadeContext& context) const;
    };

    template <typename TEvaluate>
    auto mixEnds(ShadeContext& context, const TEvaluate& evaluate) const;

    End ends[END_COUNT];
    FalloffRatio ratio;
    /// Null for a straight line.
    ICurve* mixCurve = nullptr;
    TimeValue time = 0;
};

} // namespace Tamrix
