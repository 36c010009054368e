#include "standins/engine/src/scenefile/pointlight.h"

#include "standins/engine/src/scenefile/numbers.h"
#include "standins/engine/src/scenefile/xmlmaps.h"
#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/xmlreader.h"
#include "tamrixlib/math/disk.h"

#include <engine/map.h>
#include <engine/widegamut.h>

#include <algorithm>

namespace Tamrix {
namespace {

using Decay = PointLightDescription::Decay;

/// Less light than this, or less response to it, counts as none.
constexpr float MIN_CONTRIBUTION = 1e-6f;
/// Keeps a sample of runaway weight from stalling the render.
constexpr float MAX_SHADOW_RAYS = 1e6f;
/// More rays than this per point is a file at fault.
constexpr int MAX_SHADOW_SAMPLES = 100000;
const std::pair<const char16_t*, Decay> DECAY_NAMES[] = {
    {u"none", Decay::NONE}, {u"inverse", Decay::INVERSE}, {u"inverseSquare", Decay::INVERSE_SQUARE}};

String numbers(const std::initializer_list<float> values) {
    SceneFile::NumberText text;
    for (const float value : values) {
        text << value;
    }
    return text.take();
}

class PointLight final : public Abstract::LightShader {
public:
    explicit PointLight(const PointLightDescription& description) : description(description) {}

    void illuminate(IShadeContext& context, BsdfComponents& light, Rgb& transmission) const override {
        light = {};
        transmission = Rgb::WHITE.withAlpha(1.f);
        const Dir toLight = description.position - context.getPosition();
        const float distance = length(toLight);
        if (!(distance > 0.f)) {
            return;
        }
        const Dir direction = toLight / distance;
        // A point that is on no surface faces the light.
        if (context.getContextKind() == ContextKind::SURFACE && dot(context.getShadingNormal(), direction) <= 0.f) {
            return;
        }
        if (description.shadows) {
            transmission = traceShadow(context);
        }
        const Rgb color = description.projector ? project(context, description.radiance * decayAt(distance))
                                                : description.radiance * decayAt(distance);
        if (!(average(color) >= MIN_CONTRIBUTION)) {
            return;
        }
        auto [terms, weight] = context.evalBsdf(direction);
        if (!description.affectDiffuse) {
            terms.diffuse = terms.translucency = Rgb::BLACK;
        }
        if (!description.affectSpecular) {
            terms.reflect = terms.refract = Rgb::BLACK;
        }
        light = weight > MIN_CONTRIBUTION ? terms * color : BsdfComponents();
    }

    Optional<XmlWriterNode> exportXml() const override { return description.toXml(); }
    const Abstract::Map* getProjector() const override { return description.projector.get(); }

private:
    /// The projector's colour at the point, times the light's, in wide gamut.
    Rgb project(IShadeContext& context, const Rgb& color) const {
        MapEvalCache cache;
        float alpha = 1.f;
        const Rgb projected = description.projector->evalColor(context, &cache, alpha);
        return TM_LIN_RGB_TO_LIN_WIDE_RGB.transformPoint(color * projected);
    }

    float decayAt(const float distance) const {
        if (description.decay == Decay::NONE || distance <= description.decayRadius) {
            return 1.f;
        }
        const float ratio = description.decayRadius / distance;
        return description.decay == Decay::INVERSE ? ratio : ratio * ratio;
    }

    /// What adds little to its pixel gets fewer rays.
    Rgb traceShadow(IShadeContext& context) const {
        const float wanted = float(description.shadowSamples) * maxComponent(context.getSampleWeight());
        const int rayCount = wanted > 1.f ? int(std::min(wanted, MAX_SHADOW_RAYS)) : 1;
        const Pos from = context.getPosition();
        Rgb sum;
        for (int i = 0; i < rayCount; ++i) {
            const Pos target = description.shadowRadius > 0.f
                                   ? pointOnDisk(description.position, normalize(description.position - from),
                                                 description.shadowRadius, context.getRandomPair())
                                   : description.position;
            sum += context.getShadowTransmission(target);
        }
        return sum / float(rayCount);
    }

    PointLightDescription description;
};

using SceneFile::fail;

String requireAttribute(const XmlReaderNode& element, const String& name) {
    String value;
    if (!element.tryGetAttribute(name, value)) {
        fail(element, u"a light needs \"" + name + u"\"");
    }
    return value;
}

Stack<float> readFinite(const XmlReaderNode& element, const String& name, const int count) {
    Stack<float> values =
        SceneFile::readFloats(requireAttribute(element, name), count, SceneFile::describePlace(element) + u'@' + name);
    if (!std::ranges::all_of(values, [](const float value) { return std::isfinite(value); })) {
        fail(element, name + u" must be finite");
    }
    return values;
}

bool readSwitch(const XmlReaderNode& element, const String& name) {
    const String value = requireAttribute(element, name).trimmed();
    if (value != u"0" && value != u"1") {
        fail(element, name + u" must be 0 or 1");
    }
    return value == u"1";
}

} // namespace

XmlWriterNode PointLightDescription::toXml() const {
    XmlWriterNode element(u"light");
    element.addAttribute(u"class", u"point");
    element.addAttribute(u"position", numbers({position.x, position.y, position.z}));
    element.addAttribute(u"radiance", numbers({radiance.r, radiance.g, radiance.b}));
    for (const auto& [name, kind] : DECAY_NAMES) {
        if (kind == decay) {
            element.addAttribute(u"decay", name);
        }
    }
    element.addAttribute(u"decayRadius", numbers({decayRadius}));
    element.addAttribute(u"affectDiffuse", affectDiffuse ? u"1" : u"0");
    element.addAttribute(u"affectSpecular", affectSpecular ? u"1" : u"0");
    element.addAttribute(u"shadows", shadows ? u"1" : u"0");
    element.addAttribute(u"shadowRadius", numbers({shadowRadius}));
    element.addAttribute(u"shadowSamples", toStr(shadowSamples));
    return element;
}

namespace SceneFile {

PointLightDescription readPointLight(const XmlReaderNode& element) {
    if (const String kind = requireAttribute(element, u"class"); kind != u"point") {
        fail(element, u"unknown light class \"" + kind + u"\"");
    }
    PointLightDescription light;
    const Stack<float> position = readFinite(element, u"position", 3);
    light.position = Pos(position[0], position[1], position[2]);
    const Stack<float> radiance = readFinite(element, u"radiance", 3);
    if (!std::ranges::all_of(radiance, [](const float value) { return value >= 0.f; })) {
        fail(element, u"the radiance must not be negative");
    }
    light.radiance = Rgb(radiance[0], radiance[1], radiance[2]);
    const String decay = requireAttribute(element, u"decay").trimmed();
    const auto* const found = std::ranges::find_if(DECAY_NAMES, [&](const auto& row) { return decay == row.first; });
    if (found == std::end(DECAY_NAMES)) {
        fail(element, u"unknown decay \"" + decay + u"\"");
    }
    light.decay = found->second;
    light.decayRadius = readFinite(element, u"decayRadius", 1)[0];
    light.shadowRadius = readFinite(element, u"shadowRadius", 1)[0];
    if (light.decayRadius < 0.f || light.shadowRadius < 0.f) {
        fail(element, u"a radius must not be negative");
    }
    light.affectDiffuse = readSwitch(element, u"affectDiffuse");
    light.affectSpecular = readSwitch(element, u"affectSpecular");
    light.shadows = readSwitch(element, u"shadows");
    const Stack<int> samples =
        readInts(requireAttribute(element, u"shadowSamples"), describePlace(element) + u"@shadowSamples");
    if (samples.size() != 1 || samples[0] < 0 || samples[0] > MAX_SHADOW_SAMPLES) {
        fail(element, u"the shadow samples must be one number from 0 to " + toStr(MAX_SHADOW_SAMPLES));
    }
    light.shadowSamples = samples[0];
    return light;
}

AutoPtr<Abstract::LightShader> makePointLight(const PointLightDescription& description) {
    return makeAuto<PointLight>(description);
}

} // namespace SceneFile
} // namespace Tamrix
