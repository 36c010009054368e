#pragma once

#include "tamrixmax/mapsubstitutions/substitutionmapbase.h"

namespace Tamrix {

/// A Particle Age map that finds the particle in the render's instance data. It has no slots, so the maps below it are
/// never replaced.
class ParticleAgeSubstituteTex final : public Detail::SubstitutionMapBase {
public:
    explicit ParticleAgeSubstituteTex(Texmap& source) : SubstitutionMapBase(source, 0) {}

    Class_ID ClassID() override { return {0x7a0255bf, 0x65c10fd9}; }
    void Update(TimeValue t, Interval& valid) override;

    AColor EvalColor(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext& context) override;

private:
    struct Stage {
        Input input;
        /// As a fraction of the life span.
        float age = 0.f;

        Color evaluate(ShadeContext& context) const {
            return Color(input.map ? input.map->EvalColor(context) : input.color);
        }
    };

    Color colorAt(float age, ShadeContext& context) const;

    Stage stages[std::size(HostMap::ParticleAge::STAGES)];
};

} // namespace Tamrix
