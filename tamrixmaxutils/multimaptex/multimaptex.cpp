#include "tamrixmaxutils/multimaptex/multimaptex.h"

#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/framework/maphash.h"
#include "tamrixmaxutils/framework/overridableshadecontext.h"
#include "tamrixmaxutils/framework/samplestripes.h"

#include <host/interface.h>

#include <cmath>
#include <set>

namespace Tamrix {

namespace {

using Param = MultiMapTexParam;

/// Scales the filtering of the maps below it.
class BlurOverrideShadeContext final : public OverridableMaxShadeContext {
public:
    BlurOverrideShadeContext(ShadeContext& wrapped, const float factor)
        : OverridableMaxShadeContext(wrapped), factor(factor) {}

    Point3 DUVW(const int channel) override { return OverridableMaxShadeContext::DUVW(channel) * factor; }

private:
    const float factor;
};

/// A slot of the host's: a map, or a colour.
class MaxMultiMapSlot final : public MultiMapSlot {
public:
    MaxMultiMapSlot(Texmap* const map, const Color& color) : map(map), color(color.r, color.g, color.b, 1.f) {}

    Rgb evalColor(const MapEvalData& data) const override {
        return map ? toRgb(map->EvalColor(contextOf(data))) : color;
    }
    float evalMono(const MapEvalData& data) const override {
        return map ? map->EvalMono(contextOf(data)) : meanOfThirds(color);
    }
    Dir evalBump(const MapEvalData& data) const override {
        return map ? toDir(map->EvalNormalPerturb(contextOf(data))) : Dir();
    }
    bool hasTexmap() const override { return map != nullptr; }
    Rgb getColor() const override { return color; }

    Texmap* getMap() const { return map; }

private:
    static ShadeContext& contextOf(const MapEvalData& data) { return *static_cast<ShadeContext*>(data.hostContext); }

    Texmap* const map;
    const Rgb color;
};

SharedPtr<MultiMapSlot> makeSlot(const IParamBlock2& block, const int i, const TimeValue t) {
    return makeShared<MaxMultiMapSlot>(block.GetTexmap(Param::TEXMAPS, t, i), block.GetColor(Param::COLORS, t, i));
}

/// The bright first six slots of a new map, in 8-bit sRGB.
constexpr int DEFAULT_COLORS[][3] = {{220, 50, 57},  {227, 102, 58}, {237, 232, 115},
                                     {113, 188, 64}, {57, 126, 195}, {90, 37, 119}};
constexpr float DEFAULT_COLOR_GAMMA = 2.2f;

constexpr ParamID NO_PARAM = -1;
constexpr std::uint32_t SEED_PARTNER = 0xABCDE;

} // namespace

bool isRandomMultiMapMode(const int mode) {
    return mode == MultiMapMode::PRIMITIVE || mode == MultiMapMode::MATERIAL || mode == MultiMapMode::INSTANCE ||
           mode == MultiMapMode::MESH_ELEMENT;
}

String getMultiMapSlotLabel(const int slot, const int mode) {
    return u"Color " + toStr(mode == MultiMapMode::MATERIAL_ID ? slot + 1 : slot);
}

std::uint32_t hashMultiMapSeed(const std::uint32_t seed) {
    return mixRandomizerSeed(seed, SEED_PARTNER);
}

Array<TexmapSlot> MultiMapTexTraits::getSubTexmapSlots() {
    Array<TexmapSlot> slots(MULTI_MAP_SLOT_COUNT);
    for (int i = 0; i < MULTI_MAP_SLOT_COUNT; ++i) {
        // The map answers for its slots itself, from the table of maps.
        slots[i] = {u"Color " + toStr(i), NO_PARAM};
    }
    return slots;
}

MultiMapTex::MultiMapTex(ClassDesc2* const classDesc) : TexmapTemplate(classDesc) {
    for (int i = 0; i < int(std::size(DEFAULT_COLORS)); ++i) {
        const auto decode = [](const int value) { return std::pow(float(value) / 255.f, DEFAULT_COLOR_GAMMA); };
        const Color color(decode(DEFAULT_COLORS[i][0]), decode(DEFAULT_COLORS[i][1]), decode(DEFAULT_COLORS[i][2]));
        pblock->SetValue(Param::COLORS, 0, color, i);
    }
}

int MultiMapTex::NumSubTexmaps() {
    return pblock->GetInt(Param::ITEMS, GetCOREInterface()->GetTime());
}

Texmap* MultiMapTex::GetSubTexmap(const int i) {
    return pblock->GetTexmap(Param::TEXMAPS, 0, i);
}

void MultiMapTex::SetSubTexmap(const int i, Texmap* const map) {
    pblock->SetValue(Param::TEXMAPS, 0, map, i);
    pblock->GetDesc()->InvalidateUI();
}

MSTR MultiMapTex::GetSubTexmapSlotName(const int i) {
    return getMultiMapSlotLabel(i, pblock->GetInt(Param::MODE, GetCOREInterface()->GetTime())).cStr();
}

void MultiMapTex::updateImpl(const TimeValue t, Interval& valid) {
    const int mode = pblock->GetInt(Param::MODE, t);
    const int count = pblock->GetInt(Param::ITEMS, t);
    Stack<SharedPtr<MultiMapSlot>> slots;
    Stack<float> frequencies;
    std::set<Texmap*> updated;
    for (int i = 0; i < count; ++i) {
        if (Texmap* const map = pblock->GetTexmap(Param::TEXMAPS, t, i); map && updated.insert(map).second) {
            map->Update(t, valid);
        }
        slots.push(makeSlot(*pblock, i, t));
        frequencies.push(pblock->GetFloat(Param::FREQUENCY, t, i));
    }
    blurMultiplier = pblock->GetFloat(Param::BLUR_MULTIPLIER, t);
    itemCount = count;
    shader.initialize(std::move(slots), isRandomMultiMapMode(mode) ? Optional<Stack<float>>(std::move(frequencies))
                                                                   : Optional<Stack<float>>());
    shader.hueRandomization = pblock->GetFloat(Param::HUE_RANDOM, t);
    shader.gammaRandomization = pblock->GetFloat(Param::GAMMA_RANDOM, t);
    const float mixAmount = pblock->GetFloat(Param::MIX_AMOUNT, t);
    shader.mixMin = std::max(2.f * mixAmount - 1.f, 0.f);
    shader.mixMax = std::min(2.f * mixAmount, 1.f);
    randomizer.mode = MapRandomizer::Mode(mode);
    const int seed = pblock->GetInt(Param::SEED, t);
    randomizer.seed = seed == 0 ? 0 : hashMultiMapSeed(std::uint32_t(seed));
}

void MultiMapTex::cloneDataFrom(const MultiMapTex& source) {
    blurMultiplier = source.blurMultiplier;
    randomizer = source.randomizer;
    shader = source.shader;
    // The source's shader holds the slots of its last update only.
    itemCount = source.itemCount;
    for (int i = 0; i < itemCount; ++i) {
        shader.updateSlot(i, makeSlot(*pblock, i, 0));
    }
}

std::uint64_t MultiMapTex::hashAt(ShadeContext& context) const {
    if (getEngineContext(context) || !context.InMtlEditor()) {
        return getMapRandomizerHash(randomizer, context);
    }
    // The material editor's sample shows the slots side by side.
    return getSampleStripe(float(itemCount) * context.UVW(0).x);
}

AColor MultiMapTex::EvalColor(ShadeContext& context) {
    BlurOverrideShadeContext blurred(context, blurMultiplier);
    const MapEvalData data{&blurred};
    const Rgb color = shader.evalColor(data, hashAt(blurred));
    return {color.r, color.g, color.b, color.a};
}

float MultiMapTex::EvalMono(ShadeContext& context) {
    BlurOverrideShadeContext blurred(context, blurMultiplier);
    const MapEvalData data{&blurred};
    return shader.evalMono(data, hashAt(blurred));
}

Point3 MultiMapTex::EvalNormalPerturb(ShadeContext& context) {
    BlurOverrideShadeContext blurred(context, blurMultiplier);
    const MapEvalData data{&blurred};
    return toPoint3(shader.evalBump(data, hashAt(blurred)));
}

Texmap* MultiMapTex::getDisplayMap() {
    for (int i = 0; i < NumSubTexmaps(); ++i) {
        if (Texmap* const map = GetSubTexmap(i)) {
            return map;
        }
    }
    return nullptr;
}

BOOL MultiMapTex::SupportTexDisplay() {
    Texmap* const map = getDisplayMap();
    return map && map->SupportTexDisplay();
}

DWORD_PTR MultiMapTex::GetActiveTexHandle(const TimeValue t, TexHandleMaker& maker) {
    Texmap* const map = getDisplayMap();
    return map ? map->GetActiveTexHandle(t, maker) : 0;
}

BITMAPINFO* MultiMapTex::GetVPDisplayDIB(const TimeValue t, TexHandleMaker& maker, Interval& valid, const BOOL mono,
                                         const int forceWidth, const int forceHeight) {
    valid = FOREVER;
    Texmap* const map = getDisplayMap();
    return map ? map->GetVPDisplayDIB(t, maker, valid, mono, forceWidth, forceHeight) : nullptr;
}

Optional<XmlWriterNode> MultiMapTex::exportMap(IResourceManager&, const ChildExporter& exportChild) {
    XmlWriterNode element = shader.exportMap([&](const MultiMapSlot& slot, const float frequency, XmlWriterNode& list) {
        XmlWriterNode& entry = list.addChild(u"slot");
        entry.addChild(u"frequency", toStr(frequency));
        const auto& own = static_cast<const MaxMultiMapSlot&>(slot);
        exportChild(own.getMap(), own.getColor(), entry.addChild(u"item").addChild(u"map"));
        // The slots' average colour is of these, whether or not a map stands in the slot.
        entry.addChild(u"color", toStr(own.getColor()));
    });
    element.addAttribute(u"originalMapClass", u"MultiMapTex");
    element.addChild(u"mode", getMapRandomizerModeName(randomizer.mode));
    element.addChild(u"seed", toStr(randomizer.seed));
    return element;
}

} // namespace Tamrix
