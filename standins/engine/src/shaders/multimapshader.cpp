#include <engine/multimapshader.h>

#include "standins/engine/src/tracing/sampler.h"

#include <algorithm>
#include <cmath>

namespace Tamrix {

namespace {

/// The numbers of the three variations, each drawn from the hash on its own.
enum class Draw : std::uint64_t { SLOT = 1, HUE, GAMMA, TINT };

float drawUnit(const std::uint64_t hash, const Draw draw) {
    return Engine::drawFraction(hash, std::uint64_t(draw));
}

/// At full randomization the midtones go as far as a gamma of 2 or of 1/2.
constexpr float LARGEST_GAMMA_STOPS = 1.f;

} // namespace

void MultiMapShader::initialize(Stack<SharedPtr<MultiMapSlot>> newSlots, Optional<Stack<float>> newFrequencies) {
    slots = std::move(newSlots);
    frequencies = newFrequencies ? std::move(*newFrequencies) : Stack<float>();
    cumulative.clear();
    float total = 0.f;
    for (const float frequency : frequencies) {
        total += std::max(frequency, 0.f);
        cumulative.push(total);
    }
    averageColor = Rgb::BLACK;
    for (const SharedPtr<MultiMapSlot>& slot : slots) {
        averageColor += slot->getColor() / float(slots.size());
    }
}

void MultiMapShader::updateSlot(const int index, SharedPtr<MultiMapSlot> slot) {
    if (index >= 0 && index < slots.size()) {
        slots[index] = std::move(slot);
    }
}

const MultiMapSlot* MultiMapShader::chooseSlot(const std::uint64_t hash) const {
    if (slots.isEmpty()) {
        return nullptr;
    }
    if (cumulative.isEmpty()) {
        return slots[int(hash % std::uint64_t(slots.size()))].get();
    }
    const float total = cumulative.back();
    if (total <= 0.f) {
        return slots[0].get();
    }
    const float target = drawUnit(hash, Draw::SLOT) * total;
    const auto found = std::upper_bound(cumulative.begin(), cumulative.end(), target);
    const int index = std::min(int(found - cumulative.begin()), slots.size() - 1);
    return slots[index].get();
}

Rgb MultiMapShader::randomize(Rgb color, const std::uint64_t hash) const {
    const float alpha = color.a;
    if (hueRandomization > 0.f) {
        Hsv hsv = Hsv::fromRgb(color);
        hsv.h += (drawUnit(hash, Draw::HUE) - 0.5f) * hueRandomization;
        hsv.h -= std::floor(hsv.h);
        color = hsv.toRgb();
    }
    if (gammaRandomization > 0.f) {
        const float stops = (2.f * drawUnit(hash, Draw::GAMMA) - 1.f) * gammaRandomization * LARGEST_GAMMA_STOPS;
        const float exponent = std::exp2(stops);
        color = mapLanes(color, [exponent](const float x) { return x > 0.f ? std::pow(x, exponent) : x; });
    }
    if (mixMax > 0.f) {
        const float amount = mixMin + (mixMax - mixMin) * drawUnit(hash, Draw::TINT);
        color = lerp(color, averageColor, amount);
    }
    return color.withAlpha(alpha);
}

Rgb MultiMapShader::evalColor(const MapEvalData& data, const std::uint64_t hash) const {
    const MultiMapSlot* const slot = chooseSlot(hash);
    return slot ? randomize(slot->evalColor(data), hash) : Rgb::BLACK;
}

float MultiMapShader::evalMono(const MapEvalData& data, const std::uint64_t hash) const {
    const MultiMapSlot* const slot = chooseSlot(hash);
    if (!slot) {
        return 0.f;
    }
    const bool varies = hueRandomization > 0.f || gammaRandomization > 0.f || mixMax > 0.f;
    return varies ? average(randomize(Rgb(slot->evalMono(data)), hash)) : slot->evalMono(data);
}

Dir MultiMapShader::evalBump(const MapEvalData& data, const std::uint64_t hash) const {
    const MultiMapSlot* const slot = chooseSlot(hash);
    return slot ? slot->evalBump(data) : Dir();
}

XmlWriterNode MultiMapShader::exportMap(const SlotExporter& exportSlot) const {
    XmlWriterNode element(u"map");
    element.addAttribute(u"class", u"MultiMap");
    element.addChild(u"hueRandom", toStr(hueRandomization));
    element.addChild(u"gammaRandom", toStr(gammaRandomization));
    element.addChild(u"mixMin", toStr(mixMin));
    element.addChild(u"mixMax", toStr(mixMax));
    XmlWriterNode& list = element.addChild(u"slots");
    for (int i = 0; i < slots.size(); ++i) {
        exportSlot(*slots[i], i < frequencies.size() ? frequencies[i] : 1.f, list);
    }
    return element;
}

} // namespace Tamrix
