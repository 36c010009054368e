#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"

#include "tamrixlib/io/xmlreader.h"
#include <engine/forwardingshadecontext.h>
#include <engine/maprandomizer.h>
#include <engine/shadecontext.h>
#include <engine/uvwrandomizershader.h>

namespace Tamrix::SceneFile {
namespace {

/// The point as it is, but at the texture coordinates that the randomizer gives its part of the scene.
class RandomizedUvwContext final : public ForwardingShadeContext {
public:
    RandomizedUvwContext(IShadeContext& wrapped, const UvwRandomizerShader& shader, const std::uint64_t hash)
        : ForwardingShadeContext(wrapped), shader(shader), hash(hash) {}

    Pos getUvw(const int channel) const override { return shader.getUvw(getWrapped().getUvw(channel), hash); }

private:
    const UvwRandomizerShader& shader;
    std::uint64_t hash;
};

/// The map within at coordinates moved, turned and scaled by amounts that each part of the scene draws from the
/// ranges "uOffset", "vOffset", "wRotation" (in degrees), "uScale" and "vScale", each "from", "to" and "step".
class UvwRandomizerMap final : public XmlMap {
public:
    UvwRandomizerMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        randomizer = readRandomizer(element);
        static constexpr const char16_t* NAMES[UvwRandomizerShader::RANGE_COUNT] = {u"uOffset", u"vOffset",
                                                                                    u"wRotation", u"uScale", u"vScale"};
        // The description's rotation is in the degrees that 180 / pi in single precision gives.
        constexpr float DEGREES_PER_RADIAN = 57.2957763671875f;
        for (int index = 0; index < UvwRandomizerShader::RANGE_COUNT; ++index) {
            const XmlReaderNode* const range = element.getChild(NAMES[index]);
            if (!range) {
                fail(element, u"a UVW randomizer needs \"" + String(NAMES[index]) + u"\"");
            }
            const float unit = index == UvwRandomizerShader::W_ROTATION ? 1.f / DEGREES_PER_RADIAN : 1.f;
            UvwRandomizerShader::Range& values = shader.ranges[index];
            values.from = readFinite(*range, u"from", values.from / unit) * unit;
            values.to = readFinite(*range, u"to", values.to / unit) * unit;
            values.step = readFinite(*range, u"step", 0.f) * unit;
            if (values.step < 0.f) {
                fail(*range, u"the step must not be below 0");
            }
        }
        shader.lockScale = readSwitch(element, u"lockScale");
        if (const XmlReaderNode* const input = innerMap(element, u"input")) {
            this->input = readXmlMap(*input, reading);
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        alpha = 1.f;
        if (!input) {
            return Rgb(0.f, 0.f, 0.f, 1.f);
        }
        RandomizedUvwContext randomized(context, shader, hashOf(context));
        return input->evalColor(randomized, cache, alpha);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        alpha = 1.f;
        if (!input) {
            return 0.f;
        }
        RandomizedUvwContext randomized(context, shader, hashOf(context));
        return input->evalMono(randomized, cache, alpha);
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        if (!input) {
            return Dir::ZERO;
        }
        RandomizedUvwContext randomized(context, shader, hashOf(context));
        return input->evalBump(randomized, cache);
    }

private:
    static float readFinite(const XmlReaderNode& element, const String& name, const float fallback) {
        const float value = readFloat(element, name, fallback);
        if (!std::isfinite(value)) {
            fail(element, name + u" must be a finite number");
        }
        return value;
    }

    /// Away from surfaces every point is one part.
    std::uint64_t hashOf(const IShadeContext& context) const { return randomizer.getHash(context).valueOr(0); }

    MapRandomizer randomizer;
    UvwRandomizerShader shader;
    SharedPtr<Abstract::Map> input;
};

} // namespace

SharedPtr<Abstract::Map> makeUvwRandomizerMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<UvwRandomizerMap>(element, reading);
}

} // namespace Tamrix::SceneFile
