#include "tamrixmaxutils/uvwrandomizer/uvwrandomizertex.h"

#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/framework/maphash.h"
#include "tamrixmaxutils/framework/overridableshadecontext.h"

namespace Tamrix {

namespace {

using Param = UvwRandomizerTexParam;

/// Mixed with the typed seed, so that this map's parts differ from those of other randomized maps.
constexpr std::uint32_t SEED_PARTNER = 0xDECAF;

/// The single-precision 180 / pi that exported scenes were written with.
constexpr float DEGREES_PER_RADIAN = 57.2957763671875f;

/// The parameters of each of the shader's ranges: from, to and step.
constexpr ParamID RANGE_PARAMS[UvwRandomizerShader::RANGE_COUNT][3] = {
    {Param::U_OFFSET_FROM, Param::U_OFFSET_TO, Param::U_OFFSET_STEP},
    {Param::V_OFFSET_FROM, Param::V_OFFSET_TO, Param::V_OFFSET_STEP},
    {Param::W_ROTATION_FROM, Param::W_ROTATION_TO, Param::W_ROTATION_STEP},
    {Param::U_SCALE_FROM, Param::U_SCALE_TO, Param::U_SCALE_STEP},
    {Param::V_SCALE_FROM, Param::V_SCALE_TO, Param::V_SCALE_STEP},
};

constexpr const char16_t* RANGE_NAMES[UvwRandomizerShader::RANGE_COUNT] = {u"uOffset", u"vOffset", u"wRotation",
                                                                           u"uScale", u"vScale"};

/// The caller's point, at the coordinates that the shader gives its part of the scene.
class RandomizedUvwShadeContext final : public OverridableMaxShadeContext {
public:
    RandomizedUvwShadeContext(ShadeContext& wrapped, const UvwRandomizerShader& shader, const std::uint64_t hash)
        : OverridableMaxShadeContext(wrapped), shader(&shader), hash(hash) {}

    Point3 UVW(const int channel) override { return toPoint3(shader->getUvw(toPos(wrapped.UVW(channel)), hash)); }

private:
    const UvwRandomizerShader* shader;
    std::uint64_t hash;
};

} // namespace

std::uint64_t UvwRandomizerTex::mixSeed(const int seed) {
    return seed == 0 ? 0 : mixRandomizerSeed(std::uint32_t(seed), SEED_PARTNER);
}

void UvwRandomizerTex::updateImpl(const TimeValue t, Interval& valid) {
    randomizer.mode = MapRandomizer::Mode(pblock->GetInt(Param::MODE, t));
    randomizer.seed = mixSeed(pblock->GetInt(Param::SEED, t));
    for (int range = 0; range < UvwRandomizerShader::RANGE_COUNT; ++range) {
        const auto [from, to, step] = RANGE_PARAMS[range];
        shader.ranges[range] = {pblock->GetFloat(from, t), pblock->GetFloat(to, t), pblock->GetFloat(step, t)};
    }
    shader.lockScale = pblock->GetInt(Param::LOCK_SCALE, t) != 0;
    input = pblock->GetTexmap(Param::INPUT, t);
    if (input) {
        input->Update(t, valid);
    }
}

void UvwRandomizerTex::cloneDataFrom(const UvwRandomizerTex& source) {
    shader = source.shader;
    input = source.input ? pblock->GetTexmap(Param::INPUT, 0) : nullptr;
}

AColor UvwRandomizerTex::EvalColor(ShadeContext& context) {
    if (!input) {
        return {0.f, 0.f, 0.f, 1.f};
    }
    RandomizedUvwShadeContext randomized(context, shader, getMapRandomizerHash(randomizer, context));
    return input->EvalColor(randomized);
}

float UvwRandomizerTex::EvalMono(ShadeContext& context) {
    if (!input) {
        return 0.f;
    }
    RandomizedUvwShadeContext randomized(context, shader, getMapRandomizerHash(randomizer, context));
    return input->EvalMono(randomized);
}

Point3 UvwRandomizerTex::EvalNormalPerturb(ShadeContext& context) {
    if (!input) {
        return Point3();
    }
    RandomizedUvwShadeContext randomized(context, shader, getMapRandomizerHash(randomizer, context));
    return input->EvalNormalPerturb(randomized);
}

BOOL UvwRandomizerTex::SupportTexDisplay() {
    return input ? input->SupportTexDisplay() : FALSE;
}

DWORD_PTR UvwRandomizerTex::GetActiveTexHandle(const TimeValue t, TexHandleMaker& maker) {
    return input ? input->GetActiveTexHandle(t, maker) : 0;
}

BITMAPINFO* UvwRandomizerTex::GetVPDisplayDIB(const TimeValue t, TexHandleMaker& maker, Interval& valid,
                                              const BOOL mono, const int forceWidth, const int forceHeight) {
    valid = FOREVER;
    return input ? input->GetVPDisplayDIB(t, maker, valid, mono, forceWidth, forceHeight) : nullptr;
}

Optional<XmlWriterNode> UvwRandomizerTex::exportMap(IResourceManager&, const ChildExporter& exportChild) {
    XmlWriterNode element(u"map");
    element.addAttribute(u"class", u"UvwRandomizer").addAttribute(u"originalMapClass", u"UvwRandomizerTex");
    element.addChild(u"mode", getMapRandomizerModeName(randomizer.mode));
    element.addChild(u"seed", toStr(randomizer.seed));
    for (int range = 0; range < UvwRandomizerShader::RANGE_COUNT; ++range) {
        const float unit = range == UvwRandomizerShader::W_ROTATION ? DEGREES_PER_RADIAN : 1.f;
        const UvwRandomizerShader::Range& values = shader.ranges[range];
        XmlWriterNode& child = element.addChild(RANGE_NAMES[range]);
        child.addChild(u"from", toStr(values.from * unit));
        child.addChild(u"to", toStr(values.to * unit));
        child.addChild(u"step", toStr(values.step * unit));
    }
    element.addChild(u"lockScale", toStr(shader.lockScale));
    exportChild(input, Rgb(0.f, 0.f, 0.f, 0.f), element.addChild(u"input").addChild(u"map"));
    return element;
}

} // namespace Tamrix
