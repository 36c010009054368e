// Mix, RGB Multiply and Vertex Color: the maps that have no pattern of their own.

#include "standins/host/src/shading/mapparts.h"

#include <host/subsystem.h>

namespace HostStandin {
namespace {

struct MixParam {
    enum : ParamID { AMOUNT, COLOR_1 = 4, COLOR_2, MAP_1, MAP_2, MASK, MAP_1_ON, MAP_2_ON, MASK_ON, OUTPUT };
};

constexpr SlotParams MIX_SLOTS[] = {
    {u"Color 1", MixParam::COLOR_1, MixParam::MAP_1, MixParam::MAP_1_ON},
    {u"Color 2", MixParam::COLOR_2, MixParam::MAP_2, MixParam::MAP_2_ON},
    {u"Mix Amount", SlotParams::NO_COLOR, MixParam::MASK, MixParam::MASK_ON},
};

const auto MIX_PARAMS = rowsWithSlots(std::span(MIX_SLOTS).first(2), {BLACK_COLOR, WHITE_COLOR},
                                      {
                                          percentParam(MixParam::AMOUNT, u"mixAmount").range(0., 100.).animatable(),
                                          texmapParam(MixParam::MASK, u"mask").subObject(2),
                                          boolParam(MixParam::MASK_ON, u"maskEnabled", true),
                                          referenceParam(MixParam::OUTPUT, u"output").readOnly().subAnim(),
                                      });

class Mix : public WithOutput<WithSlots<BlockShader<Texmap>, MIX_SLOTS>, MixParam::OUTPUT> {
public:
    Mix();

    AColor EvalColor(ShadeContext& context) override { return mixed(context, &Input::evalColor); }
    float EvalMono(ShadeContext& context) override { return mixed(context, &Input::evalMono); }
    Point3 EvalNormalPerturb(ShadeContext& context) override {
        const float step = inputs[1].evalMono(context) - inputs[0].evalMono(context);
        return mixed(context, &Input::evalBump) + filtered(inputs[MASK].evalBump(context) * step);
    }

private:
    static constexpr int MASK = 2;

    template <class T>
    T mixed(ShadeContext& context, T (Input::*evaluate)(ShadeContext&) const) const {
        return filtered(
            blend((inputs[0].*evaluate)(context), (inputs[1].*evaluate)(context), inputs[MASK].evalMono(context)));
    }

    void readParameters(const TimeValue t) override {
        WithOutput::readParameters(t);
        inputs[MASK].color = WHITE_COLOR * block->GetFloat(MixParam::AMOUNT, t);
    }
};

BuiltInClass<Mix> mixClass(TEXMAP_CLASS_ID, {0x230, 0}, u"Mix", true, TEXMAP_CAT_COMP);
ParamBlockDesc2 mixBlock({.name = u"mix", .classDesc = &mixClass}, MIX_PARAMS);

Mix::Mix() : WithOutput(mixClass) {}

class RgbMultiply : public WithSlots<BlockShader<Texmap>, LEADING_SLOTS<2>> {
public:
    RgbMultiply();

    AColor EvalColor(ShadeContext& context) override {
        return inputs[0].evalColor(context) * inputs[1].evalColor(context);
    }
    Point3 EvalNormalPerturb(ShadeContext& context) override {
        return inputs[0].evalBump(context) * inputs[1].evalMono(context) +
               inputs[1].evalBump(context) * inputs[0].evalMono(context);
    }
};

BuiltInClass<RgbMultiply> multiplyClass(TEXMAP_CLASS_ID, {0x290, 0}, u"RGB_Multiply", true, TEXMAP_CAT_COMP);
ParamBlockDesc2 multiplyBlock({.name = u"multiply", .classDesc = &multiplyClass},
                              rowsWithSlots(LEADING_SLOTS<2>, {WHITE_COLOR, WHITE_COLOR}));

RgbMultiply::RgbMultiply() : WithSlots(multiplyClass) {}

constexpr ParamID COLOR_CHANNEL = 0;
const ParamRow VERTEX_COLOR_PARAMS[] = {intParam(COLOR_CHANNEL, u"map").range(0, 99)};

class VertexColor : public BlockShader<Texmap> {
public:
    VertexColor();

    AColor EvalColor(ShadeContext& context) override { return Color(context.UVW(channel)); }
    Point3 EvalNormalPerturb(ShadeContext&) override { return {}; }
    int GetMapChannel() override { return block->GetInt(COLOR_CHANNEL); }

private:
    void readParameters(TimeValue) override { channel = GetMapChannel(); }

    int channel = 0;
};

BuiltInClass<VertexColor> vertexColorClass(TEXMAP_CLASS_ID, {0x934851, 0}, u"Vertex_Color", true, TEXMAP_CAT_COLMOD);
ParamBlockDesc2 vertexColorBlock({.name = u"vertexColor", .classDesc = &vertexColorClass}, VERTEX_COLOR_PARAMS);

VertexColor::VertexColor() : BlockShader(vertexColorClass) {}

} // namespace
} // namespace HostStandin
