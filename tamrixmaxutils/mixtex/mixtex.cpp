#include "tamrixmaxutils/mixtex/mixtex.h"

#include "tamrixmaxutils/framework/postload.h"
#include "tamrixmaxutils/mixtex/blend.h"

namespace Tamrix {

namespace {

using Param = MixTexParam;

/// A contrast of 10 shifts a layer down by 1.
constexpr float CONTRAST_TO_OFFSET = -0.1f;

Float4 toFloat4(const AColor& color) {
    return {color.r, color.g, color.b, color.a};
}

Float4 toFloat4(const Point3& vector) {
    return {vector.x, vector.y, vector.z, 0.f};
}

float meanOfRgb(const Float4& color) {
    return (color.x + color.y + color.z) * (1.f / 3.f);
}

Texmap* readSwitchedMap(const IParamBlock2& block, const ParamID on, const ParamID map, const TimeValue t) {
    return block.GetInt(on, t) ? block.GetTexmap(map, t) : nullptr;
}

} // namespace

Float4 MixTex::Layer::eval(ShadeContext& context, float& alpha) const {
    Float4 value = color;
    alpha = 1.f;
    if (map) {
        const AColor evaluated = map->EvalColor(context);
        value = toFloat4(evaluated);
        alpha = evaluated.a;
    }
    return multiplier * value + Float4(offset);
}

void MixTex::updateImpl(const TimeValue t, Interval& valid) {
    operation = MixOperation(pblock->GetInt(Param::OPERATION, t));
    amount = pblock->GetFloat(Param::AMOUNT, t);
    top.multiplier = pblock->GetFloat(Param::MULTIPLIER_TOP, t);
    bottom.multiplier = pblock->GetFloat(Param::MULTIPLIER_BOTTOM, t);
    top.offset = CONTRAST_TO_OFFSET * pblock->GetFloat(Param::OFFSET_TOP, t);
    bottom.offset = CONTRAST_TO_OFFSET * pblock->GetFloat(Param::OFFSET_BOTTOM, t);
    const auto opaque = [](const Color& color) { return Float4(color.r, color.g, color.b, 1.f); };
    top.color = opaque(pblock->GetColor(Param::COLOR_TOP, t));
    bottom.color = opaque(pblock->GetColor(Param::COLOR_BOTTOM, t));
    top.map = readSwitchedMap(*pblock, Param::TEXMAP_TOP_ON, Param::TEXMAP_TOP, t);
    bottom.map = readSwitchedMap(*pblock, Param::TEXMAP_BOTTOM_ON, Param::TEXMAP_BOTTOM, t);
    mixMap = readSwitchedMap(*pblock, Param::TEXMAP_MIX_ON, Param::TEXMAP_MIX, t);

    for (Texmap* const map : {top.map, bottom.map, mixMap}) {
        if (map) {
            map->Update(t, valid);
        }
    }
    inSRgb = pblock->GetInt(Param::MIX_IN_SRGB, t) != 0;
    uvGen->Update(t, valid);
}

void MixTex::cloneDataFrom(const MixTex& source) {
    operation = source.operation;
    amount = source.amount;
    top = source.top;
    bottom = source.bottom;
    mixMap = source.mixMap;
    inSRgb = source.inSRgb;
    // The clone evaluates its own copies of the maps that the source used.
    const auto own = [&](Texmap* const sourceMap, const ParamID id) {
        return sourceMap ? pblock->GetTexmap(id, 0) : nullptr;
    };
    top.map = own(top.map, Param::TEXMAP_TOP);
    bottom.map = own(bottom.map, Param::TEXMAP_BOTTOM);
    mixMap = own(mixMap, Param::TEXMAP_MIX);
}

Float4 MixTex::applyOperation(const Float4& bottomColor, const Float4& topColor, const float weight) const {
    return blendLayers(operation, inSRgb, bottomColor, topColor, weight);
}

MixTex::Layers MixTex::evalLayers(ShadeContext& context) const {
    Layers layers;
    layers.bottom = bottom.eval(context, layers.alpha);
    float topAlpha = 1.f;
    layers.top = top.eval(context, topAlpha);
    return layers;
}

float MixTex::evalAmount(ShadeContext& context) const {
    return mixMap ? mixMap->EvalMono(context) : amount;
}

AColor MixTex::EvalColor(ShadeContext& context) {
    const Layers layers = evalLayers(context);
    const Float4 rgb = applyOperation(layers.bottom, layers.top, evalAmount(context));
    return {rgb.x, rgb.y, rgb.z, layers.alpha};
}

Point3 MixTex::EvalNormalPerturb(ShadeContext& context) {
    const AColor gradient = uvGen->EvalUVMap(context, &sampler, TRUE);
    return {gradient.r, gradient.g, gradient.b};
}

IOResult MixTex::Load(ILoad* const load) {
    convertAfterLoad(*load, *this, [](IParamBlock2& block, const DWORD savedVersion) {
        constexpr DWORD FIRST_KNOWN_VERSION = 1983712;
        constexpr DWORD LAST_KNOWN_VERSION = 1983814;
        /// Before this, operations 15 and 16 were Minimum and Maximum, and those after them came two later.
        constexpr DWORD REORDERED_VERSION = 1983714;
        /// Scenes of the first version that stored all of today's parameters already had the sRGB switch.
        constexpr int PARAMS_WITH_SRGB_SWITCH = 15;
        const bool isKnown = savedVersion >= FIRST_KNOWN_VERSION && savedVersion <= LAST_KNOWN_VERSION;
        const DWORD version = isKnown ? savedVersion : FIRST_KNOWN_VERSION;
        if (version >= REORDERED_VERSION) {
            return;
        }
        if (version == FIRST_KNOWN_VERSION) {
            const auto* const info =
                static_cast<IParamBlock2PostLoadInfo*>(block.GetInterface(IPARAMBLOCK2POSTLOADINFO_ID));
            int stored = 0;
            for (int i = 0; i < block.NumParams(); ++i) {
                stored += info->WasParamLoaded(block.IndextoID(i)) ? 1 : 0;
            }
            if (stored != PARAMS_WITH_SRGB_SWITCH) {
                block.SetValue(Param::MIX_IN_SRGB, 0, FALSE);
            }
        }
        const int old = block.GetInt(Param::OPERATION, 0);
        constexpr int OLD_MINIMUM = 15;
        constexpr int OLD_MAXIMUM = 16;
        if (old == OLD_MINIMUM || old == OLD_MAXIMUM) {
            block.SetValue(Param::OPERATION, 0, int(MixOperation::MINIMUM) + old - OLD_MINIMUM);
        } else if (old > OLD_MAXIMUM) {
            block.SetValue(Param::OPERATION, 0, old - 2);
        }
    });
    return DisplayableTexmapMixin::Load(load);
}

AColor MixTexSampler::SampleFilter(ShadeContext& context, float /*u*/, float /*v*/, const float du, const float dv) {
    const MixTex::Layers layers = map->evalLayers(context);
    const auto perturbation = [&](Texmap* const input) {
        return input ? toFloat4(input->EvalNormalPerturb(context)) : Float4();
    };
    const Float4 bottomBump = perturbation(map->getBottomMap());
    const Float4 topBump = perturbation(map->getTopMap());

    Point3 basis[2] = {};
    context.BumpBasisVectors(basis, AXIS_UV, 0);
    const float weight = map->evalAmount(context);
    const auto brightness = [&](const Float4& bottom, const Float4& top) {
        return meanOfRgb(map->applyOperation(bottom, top, weight));
    };
    const float centre = brightness(layers.bottom, layers.top);

    // A filter size of 0 gives no step along that direction, and so no slope.
    Float4 gradient;
    const float steps[2] = {du, dv};
    for (int i = 0; i < 2; ++i) {
        if (steps[i] == 0.f) {
            continue;
        }
        const Float4 along = toFloat4(basis[i]);
        const float bottomShift = steps[i] * dot(Rgb(bottomBump), Rgb(along));
        const float topShift = steps[i] * dot(Rgb(topBump), Rgb(along));
        const float shifted = brightness(layers.bottom + Float4(bottomShift), layers.top + Float4(topShift));
        gradient += ((shifted - centre) / steps[i]) * along;
    }
    return {gradient.x, gradient.y, gradient.z, 1.f};
}

AColor MixTexSampler::Sample(ShadeContext&, float, float) {
    TAMRIX_STOP();
}

float MixTexSampler::SampleMono(ShadeContext&, float, float) {
    TAMRIX_STOP();
}

float MixTexSampler::SampleMonoFilter(ShadeContext&, float, float, float, float) {
    TAMRIX_STOP();
}

} // namespace Tamrix
