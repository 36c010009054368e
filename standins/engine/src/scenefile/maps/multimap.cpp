#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"

#include "tamrixlib/io/xmlreader.h"
#include <engine/maprandomizer.h>
#include <engine/multimapshader.h>
#include <engine/shadecontext.h>

namespace Tamrix::SceneFile {
namespace {

/// One input of a multi-map: a map of the description, with the colour that stands for it in the slots' average.
class XmlMultiMapSlot final : public MultiMapSlot {
public:
    /// What an evaluation hands through the shader to the slot.
    struct Evaluation {
        IShadeContext& context;
        MapEvalCache* cache;
    };

    XmlMultiMapSlot(SharedPtr<Abstract::Map> map, const Rgb& color) : map(std::move(map)), color(color) {}

    Rgb evalColor(const MapEvalData& data) const override {
        const Evaluation& evaluation = of(data);
        float alpha = 1.f;
        const Rgb value = map->evalColor(evaluation.context, evaluation.cache, alpha);
        return value.withAlpha(alpha);
    }

    float evalMono(const MapEvalData& data) const override {
        const Evaluation& evaluation = of(data);
        float alpha = 1.f;
        return map->evalMono(evaluation.context, evaluation.cache, alpha);
    }

    Dir evalBump(const MapEvalData& data) const override {
        const Evaluation& evaluation = of(data);
        return map->evalBump(evaluation.context, evaluation.cache);
    }

    bool hasTexmap() const override { return true; }
    Rgb getColor() const override { return color; }

private:
    static const Evaluation& of(const MapEvalData& data) { return *static_cast<const Evaluation*>(data.hostContext); }

    SharedPtr<Abstract::Map> map;
    Rgb color;
};

/// Picks one of its slots for each part of the scene, by the number that the mode gives the part, and varies its hue,
/// gamma and tint by that number too.
class MultiMapMap final : public XmlMap {
public:
    MultiMapMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        randomizer = readRandomizer(element);
        shader.hueRandomization = readShare(element, u"hueRandom");
        shader.gammaRandomization = readShare(element, u"gammaRandom");
        shader.mixMin = readShare(element, u"mixMin");
        shader.mixMax = readShare(element, u"mixMax");
        const XmlReaderNode* const list = element.getChild(u"slots");
        if (!list) {
            fail(element, u"a multi-map needs \"slots\"");
        }
        Stack<SharedPtr<MultiMapSlot>> slots;
        Stack<float> frequencies;
        for (const XmlReaderNode& slot : list->getAllChildren(u"slot")) {
            const SharedPtr<Abstract::Map> map = readXmlMap(requireInnerMap(slot, u"item"), reading);
            const auto* const solid = dynamic_cast<const SolidMap*>(map.get());
            const Rgb fallback = solid ? solid->colour() : Rgb::BLACK;
            slots.push(makeShared<XmlMultiMapSlot>(map, readVector(slot, u"color", fallback)));
            frequencies.push(readFloat(slot, u"frequency", 1.f));
        }
        using enum MapRandomizer::Mode;
        const MapRandomizer::Mode mode = randomizer.mode;
        const bool random = mode == PRIMITIVE || mode == MATERIAL || mode == INSTANCE || mode == MESH_ELEMENT;
        shader.initialize(std::move(slots),
                          random ? Optional<Stack<float>>(std::move(frequencies)) : Optional<Stack<float>>());
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        XmlMultiMapSlot::Evaluation evaluation{context, cache};
        const Rgb color = shader.evalColor({&evaluation}, randomizer.getHash(context).valueOr(0));
        alpha = color.a;
        return color;
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        XmlMultiMapSlot::Evaluation evaluation{context, cache};
        alpha = 1.f;
        return shader.evalMono({&evaluation}, randomizer.getHash(context).valueOr(0));
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        XmlMultiMapSlot::Evaluation evaluation{context, cache};
        return shader.evalBump({&evaluation}, randomizer.getHash(context).valueOr(0));
    }

private:
    static float readShare(const XmlReaderNode& element, const String& name) {
        const float share = readFloat(element, name, 0.f);
        if (!(share >= 0.f && share <= 1.f)) {
            fail(element, name + u" must lie from 0 to 1");
        }
        return share;
    }

    MapRandomizer randomizer;
    MultiMapShader shader;
};

} // namespace

SharedPtr<Abstract::Map> makeMultiMapMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<MultiMapMap>(element, reading);
}

} // namespace Tamrix::SceneFile
