#include "tamrixmaxutils/colorcorrecttex/colorcorrecttex.h"

#include <host/interface.h>

namespace Tamrix {

Optional<XmlWriterNode> ColorCorrectTex::exportMap(IResourceManager& resources, const ChildExporter& exportChild) {
    XmlWriterNode element(u"map");
    element.addAttribute(u"class", u"ColorCorrectMap");
    if (!affectedByColorMapping) {
        element.addChild(u"removeToneMapping", u"1");
    }
    element.addChild(buildTonemappingContext(GetCOREInterface()->GetTime()).exportContext(resources));
    exportChild(input, Rgb::BLACK, element.addChild(u"child").addChild(u"map"));
    return element;
}

} // namespace Tamrix
