#include "standins/host/src/shading/mapparts.h"

#include <host/object.h>
#include <host/subsystem.h>

namespace HostStandin {
namespace {

struct Param {
    enum : ParamID { AGE_1 = 9, AGE_2, AGE_3, OUTPUT };
};

const auto PARAMS = rowsWithSlots(LEADING_SLOTS<3>, {BLACK_COLOR, GREY_COLOR, WHITE_COLOR},
                                  {
                                      floatParam(Param::AGE_1, u"age1", 0.f).range(0., 100.).animatable(),
                                      floatParam(Param::AGE_2, u"age2", 50.f).range(0., 100.).animatable(),
                                      floatParam(Param::AGE_3, u"age3", 100.f).range(0., 100.).animatable(),
                                      referenceParam(Param::OUTPUT, u"output").readOnly().subAnim(),
                                  });

/// Takes a particle through three colours in the course of its life. Anything else has the first.
class ParticleAge : public WithOutput<WithSlots<BlockShader<Texmap>, LEADING_SLOTS<3>>, Param::OUTPUT> {
public:
    ParticleAge();

    AColor EvalColor(ShadeContext& context) override {
        const float range = std::max(ages[2] - ages[0], 1e-6f);
        return filtered(alongRamp(context, (percentLived(context) - ages[0]) / range, (ages[1] - ages[0]) / range));
    }

    Point3 EvalNormalPerturb(ShadeContext&) override { return {}; }

private:
    static float percentLived(ShadeContext& context) {
        auto* particles = dynamic_cast<ParticleObject*>(context.GetEvalObject());
        const TimeValue life = particles ? particles->ParticleLife(context.CurTime(), context.mtlNum) : 0;
        return life > 0 ? 100.f * float(particles->ParticleAge(context.CurTime(), context.mtlNum)) / float(life) : 0.f;
    }

    void readParameters(const TimeValue t) override {
        WithOutput::readParameters(t);
        ages = {block->GetFloat(Param::AGE_1, t), block->GetFloat(Param::AGE_2, t), block->GetFloat(Param::AGE_3, t)};
    }

    Point3 ages;
};

BuiltInClass<ParticleAge> ageClass(TEXMAP_CLASS_ID, {0x8d618ea4, 0x49bbe8cf}, u"Particle_Age", true, TEXMAP_CAT_3D);
ParamBlockDesc2 blockDesc({.name = u"particleAge", .classDesc = &ageClass}, PARAMS);

ParticleAge::ParticleAge() : WithOutput(ageClass) {}

} // namespace
} // namespace HostStandin
