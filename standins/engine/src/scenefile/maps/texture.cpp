#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"
#include "standins/engine/src/scenefile/numbers.h"

#include "tamrixlib/io/xmlreader.h"
#include <engine/shadecontext.h>
#include <engine/textureshader.h>

namespace Tamrix::SceneFile {
namespace {

class TextureMap final : public XmlMap {
public:
    TextureMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        const Optional<String> image = childText(element, u"image");
        if (!image || image->trimmed().isEmpty()) {
            fail(element, u"a texture names no image");
        }
        const Io::Path named(image->trimmed());
        const Io::Path path = named.isAbsolute() ? named : reading.folder / named;
        TextureShader::Config config;
        if (const XmlReaderNode* uvMap = element.getChild(u"uvMap")) {
            config.mapping = readMapping(*uvMap);
        } else {
            config.mapping = reading.coordinates;
        }
        config.image = TextureShader::getImageTexture(path);
        if (!config.image->isLoaded()) {
            fail(element, u"the image " + path.shownStr() + u" cannot be read: " + config.image->getError());
        }
        config.crop = readRectangle(element, u"crop");
        config.place = readRectangle(element, u"place");
        const Optional<String> interpolation = childText(element, u"interpolation");
        const std::pair<const char16_t*, TextureShader::Interpolation> names[] = {
            {u"bilinear", TextureShader::Interpolation::BILINEAR},
            {u"bicubic", TextureShader::Interpolation::BICUBIC},
            {u"nearest", TextureShader::Interpolation::NEAREST}};
        for (const auto& [word, kind] : names) {
            config.interpolation = interpolation && isWord(*interpolation, word) ? kind : config.interpolation;
        }
        config.bumpHeight = readFloat(element, u"bumpHeight", readFloat(element, u"bumpStrength", 1.f));
        config.gamma = readFloat(element, u"gamma", TextureShader::AUTOMATIC_GAMMA);
        shader.configure(std::move(config));
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        const Optional<Rgb> color = shader.eval(context, true);
        alpha = color ? saturate(color->a) : 0.f;
        return color.valueOr(Rgb());
    }

    Dir evalBump(IShadeContext& context, MapEvalCache*) const override {
        return shader.evalBumpMap(context).valueOr(Dir::ZERO);
    }

private:
    static Optional<TextureShader::Rectangle> readRectangle(const XmlReaderNode& element, const String& name) {
        const Optional<String> text = childText(element, name);
        if (!text) {
            return {};
        }
        const Stack<float> v = readFloats(*text, 4, describePlace(element) + u'/' + name);
        return TextureShader::Rectangle{Vector2(v[0], v[1]), Vector2(v[2], v[3])};
    }

    TextureShader shader;
};

} // namespace

SharedPtr<Abstract::Map> makeTextureMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<TextureMap>(element, reading);
}

} // namespace Tamrix::SceneFile
