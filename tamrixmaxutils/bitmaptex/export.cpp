#include "tamrixmaxutils/bitmaptex/bitmaptex.h"

namespace Tamrix {

Optional<XmlWriterNode> BitmapTex::exportMap(IResourceManager& resources, const ChildExporter&) {
    if (!loaded) {
        return {};
    }
    Optional<XmlWriterNode> texture = shader.exportMap(resources);
    const bool replacesAlpha = channels.alpha != BitmapAlphaSource::IMAGE;
    if (!texture || !(replacesAlpha || channels.monoFromAlpha || channels.rgbFromAlpha)) {
        return texture;
    }

    XmlWriterNode element(u"map");
    element.addAttribute(u"class", u"Channel");
    if (channels.rgbFromAlpha) {
        for (const char16_t* const source : {u"rSource", u"gSource", u"bSource"}) {
            element.addChild(source, u"A");
        }
    } else if (replacesAlpha) {
        const bool isOpaque = channels.alpha == BitmapAlphaSource::NONE;
        TAMRIX_CHECK(isOpaque || channels.alpha == BitmapAlphaSource::RGB_INTENSITY);
        element.addChild(u"alphaSource", isOpaque ? u"One" : u"RgbIntensity");
    }
    if (channels.monoFromAlpha) {
        element.addChild(u"monoSource", u"A");
    }
    element.addChild(u"child").addChild(std::move(*texture));
    return element;
}

} // namespace Tamrix
