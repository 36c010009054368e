#include "standins/host/src/shading/mapparts.h"
#include "standins/host/src/shading/planarmap.h"

#include <host/subsystem.h>

namespace HostStandin {
namespace {

struct Param {
    enum : ParamID { MIDDLE = 9, RADIAL, COORDS, OUTPUT };
};

const auto PARAMS = rowsWithSlots(LEADING_SLOTS<3>, {BLACK_COLOR, GREY_COLOR, WHITE_COLOR},
                                  {
                                      floatParam(Param::MIDDLE, u"color2Pos", 0.5f).range(0., 1.).animatable(),
                                      intParam(Param::RADIAL, u"gradientType").range(0, 1),
                                      referenceParam(Param::COORDS, u"coords").readOnly().subAnim(),
                                      referenceParam(Param::OUTPUT, u"output").readOnly().subAnim(),
                                  });

/// From the third colour at the bottom, or in the centre, to the first.
class Gradient : public WithOutput<WithSlots<PlanarMap<Texmap, Param::COORDS>, LEADING_SLOTS<3>>, Param::OUTPUT> {
public:
    Gradient();

    AColor EvalColor(ShadeContext& context) override { return filtered(PlanarMap::EvalColor(context)); }
    float EvalMono(ShadeContext& context) override { return filtered(PlanarMap::EvalMono(context)); }
    Point3 EvalNormalPerturb(ShadeContext& context) override { return filtered(PlanarMap::EvalNormalPerturb(context)); }

private:
    AColor Sample(ShadeContext& context, const float u, const float v) override {
        const float height = isRadial ? 2.f * Length(Point2(u - 0.5f, v - 0.5f)) : v;
        return alongRamp(context, 1.f - height, 1.f - middle);
    }

    AColor SampleFilter(ShadeContext& context, const float u, const float v, float, float) override {
        return Sample(context, u, v);
    }

    void readParameters(const TimeValue t) override {
        WithOutput::readParameters(t);
        middle = block->GetFloat(Param::MIDDLE, t);
        isRadial = block->GetInt(Param::RADIAL, t);
    }

    float middle = 0.5f;
    bool isRadial = false;
};

BuiltInClass<Gradient> gradientClass(TEXMAP_CLASS_ID, {0x270, 0}, u"Gradient", true, TEXMAP_CAT_2D);
ParamBlockDesc2 blockDesc({.name = u"gradient", .classDesc = &gradientClass}, PARAMS);

Gradient::Gradient() : WithOutput(gradientClass) {}

} // namespace
} // namespace HostStandin
