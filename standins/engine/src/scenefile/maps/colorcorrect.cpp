#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"
#include "tamrixlib/io/xmlreader.h"
#include "tamrixlib/io/xmlvalidator.h"

#include <engine/shadecontext.h>
#include <engine/tonemappingshader.h>

namespace Tamrix::SceneFile {
namespace {

/// A file that the description names, from the scene file's folder unless its path is whole.
Io::Path namedFile(const XmlReaderNode& element, const Optional<String>& name, const MapReading& reading,
                   const String& what) {
    if (!name || name->trimmed().isEmpty()) {
        fail(element, what + u" names no file");
    }
    const Io::Path named(name->trimmed());
    return named.isAbsolute() ? named : reading.folder / named;
}

/// The colour correction of the engine's shader, on the map within: exposure and tint, the adjustments, the table and
/// the curves, with the display's encoding taken off again unless the correction is to see it.
class ColorCorrectMap final : public XmlMap {
public:
    ColorCorrectMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        child = readXmlMap(requireInnerMap(element, u"child"), reading);
        shielded = readSwitch(element, u"removeToneMapping");
        const XmlReaderNode* const tonemapping = element.getChild(u"tonemapping");
        if (!tonemapping) {
            fail(element, u"a colour correction holds no \"tonemapping\"");
        }
        const TonemappingContext correction = readContext(*tonemapping, reading);
        shader = TonemappingShader(correction);
        if (!correction.lutPath.isEmpty() && !shader.hasLut()) {
            fail(*tonemapping, u"the table " + Io::Path(correction.lutPath).shownStr() + u" cannot be read");
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const Rgb original = child->evalColor(context, cache, alpha);
        const Rgb corrected = shield(context, shader.evalRgb(original.withAlpha(alpha)));
        return corrected.withAlpha(original.a);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const float value = shader.evalMono(child->evalMono(context, cache, alpha));
        if (!shielded) {
            return value;
        }
        const Rgb color = shield(context, Rgb(value, value, value, value));
        return color.r * (1.f / 3.f) + color.g * (1.f / 3.f) + color.b * (1.f / 3.f);
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        return child->evalBump(context, cache) * shader.bumpMultiplier();
    }

private:
    static TonemappingContext readContext(const XmlReaderNode& element, const MapReading& reading) {
        TonemappingContext context;
        context.colorMultiplier = readVector(element, u"colorMultiplier", context.colorMultiplier);
        context.colorMultiplier.a = readFloat(element, u"exposureMultiplier", context.colorMultiplier.a);
        context.contrast = readFloat(element, u"contrast", context.contrast);
        context.saturation = readFloat(element, u"saturation", context.saturation);
        context.brightness = readFloat(element, u"brightness", context.brightness);
        context.invert = readSwitch(element, u"invert");
        context.gamma = readPositive(element, u"gamma", context.gamma, u"the gamma");
        if (const XmlReaderNode* const table = element.getChild(u"lut")) {
            context.lutPath = namedFile(*table, childText(*table, u"file"), reading, u"a table").nativeStr();
            context.lutLog = readSwitch(*table, u"log");
            context.lutOpacity = readFloat(*table, u"opacity", context.lutOpacity);
        }
        context.encodingGamma = readPositive(element, u"encodingGamma", context.encodingGamma, u"the encoding gamma");
        context.curvesEnabled = readSwitch(element, u"curvesEnabled");
        const XmlValidator validator{.fileType = u"map description", .fileName = {}};
        context.curves.importColorCurve(validator, element);
        return context;
    }

    Rgb shield(IShadeContext& context, const Rgb& color) const {
        return shielded ? context.removePostprocessing(color, PostStage::DISPLAY_ENCODING) : color;
    }

    SharedPtr<Abstract::Map> child;
    TonemappingShader shader;
    bool shielded = false;
};

} // namespace

SharedPtr<Abstract::Map> makeColorCorrectMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<ColorCorrectMap>(element, reading);
}

} // namespace Tamrix::SceneFile
