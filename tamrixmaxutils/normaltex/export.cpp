#include "tamrixmaxutils/normaltex/normaltex.h"

namespace Tamrix {

namespace {

/// The engine's element that scales what `map` holds, with the attribute name that this map has always written.
XmlWriterNode& writeScaled(XmlWriterNode& element, const float multiplier) {
    element.addAttribute(u"class", u"ToneMap");
    element.addChild(u"multiplier", toStr(Rgb(multiplier)));
    element.addAttribute(u"originaMapClass", u"NormalTex");
    return element.addChild(u"child").addChild(u"map");
}

} // namespace

Optional<XmlWriterNode> NormalTex::exportMap(IResourceManager&, const ExportableTexmap::ChildExporter& exportChild) {
    if (!normalMap && !additionalBump) {
        return {};
    }
    const auto writeNormalPart = [&](XmlWriterNode& element) {
        XmlWriterNode& normal = writeScaled(element, multiplier);
        normal.addAttribute(u"class", u"Normal");
        XmlWriterNode& uvMap = normal.addChild(u"uvMap");
        uvMap.addChild(u"mapChannel", toStr(mapChannel));
        uvMap.addChild(u"mode", u"uvw");
        // The repairs of the image, where it asks for them.
        if (inputGammaExponent != 1.f) {
            normal.addChild(u"inputGammaExponent", toStr(inputGammaExponent));
        }
        for (const auto& [name, on] : {std::pair(u"flipRed", flipRed), std::pair(u"flipGreen", flipGreen),
                                       std::pair(u"swapRedGreen", swapRedGreen)}) {
            if (on) {
                normal.addChild(name, u"1");
            }
        }
        exportChild(normalMap, Rgb::BLACK, normal.addChild(u"child").addChild(u"map"));
    };
    const auto writeBumpPart = [&](XmlWriterNode& element) {
        exportChild(additionalBump, Rgb::BLACK, writeScaled(element, additionalBumpStrength));
    };

    XmlWriterNode element(u"map");
    if (normalMap && additionalBump) {
        element.addAttribute(u"class", u"Mix");
        element.addChild(u"operation", u"Add");
        element.addAttribute(u"originaMapClass", u"NormalTex");
        writeBumpPart(element.addChild(u"a").addChild(u"map"));
        writeNormalPart(element.addChild(u"b").addChild(u"map"));
    } else if (normalMap) {
        writeNormalPart(element);
    } else {
        writeBumpPart(element);
    }
    return element;
}

} // namespace Tamrix
