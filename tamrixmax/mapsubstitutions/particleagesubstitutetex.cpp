#include "tamrixmax/mapsubstitutions/particleagesubstitutetex.h"

#include "tamrixmax/tamrixapi/maxinstancedata.h"
#include "tamrixmaxshared/contract/shadecontexts.h"

#include <engine/shadecontext.h>
#include <host/paramblock.h>

namespace Tamrix {
namespace {

namespace ParticleAge = HostMap::ParticleAge;

float getAgeRatio(const IShadeContext& point) {
    const auto* instance = static_cast<const MaxInstanceData*>(point.getInstanceData());
    if (!instance) {
        return 0.f;
    }
    const MaxInstanceData::ParticleFlowData& particle = instance->getParticle(point.getPrimitiveIndex());
    if (particle.age < 0 || particle.lifeSpan < 0) {
        return 0.f;
    }
    // What is no particle has no life span, and so is past every age.
    return particle.lifeSpan > 0 ? float(particle.age) / float(particle.lifeSpan) : INFINITE_FLOAT;
}

} // namespace

void ParticleAgeSubstituteTex::Update(const TimeValue t, Interval& valid) {
    updateOutput(ParticleAge::OUTPUT_REFERENCE, t, valid);
    getSourceBlock().GetValidity(t, valid);
    for (std::size_t i = 0; i < std::size(stages); ++i) {
        stages[i] = {readInput(ParticleAge::STAGES[i], t, valid),
                     getSourceBlock().GetFloat(ParticleAge::AGES[i], t) / 100.f};
    }
}

AColor ParticleAgeSubstituteTex::EvalColor(ShadeContext& context) {
    const IShadeContext* point = getEngineContext(context);
    if (!point || point->getContextKind() != ContextKind::SURFACE) {
        return {0.f, 0.f, 0.f, 1.f};
    }
    return filter(AColor(colorAt(getAgeRatio(*point), context)));
}

Point3 ParticleAgeSubstituteTex::EvalNormalPerturb(ShadeContext& context) {
    return filter(context.VectorFrom({}, REF_OBJECT));
}

Color ParticleAgeSubstituteTex::colorAt(const float age, ShadeContext& context) const {
    if (age < stages[0].age) {
        return stages[0].evaluate(context);
    }
    for (std::size_t i = 1; i < std::size(stages); ++i) {
        const Stage& from = stages[i - 1];
        const Stage& to = stages[i];
        if (age < to.age) {
            const Color start = from.evaluate(context);
            return start + (to.evaluate(context) - start) * ((age - from.age) / (to.age - from.age));
        }
    }
    return std::end(stages)[-1].evaluate(context);
}

} // namespace Tamrix
