#include "tamrixmaxutils/datatex/datatex.h"

#include <algorithm>

namespace Tamrix {

namespace {

/// The engine's names of the modes that it computes itself.
struct EngineMode {
    int mode;
    const char16_t* name;
};

constexpr EngineMode ENGINE_MODES[] = {{DataTexMode::SHADING_NORMAL, u"shadingNormal"},
                                       {DataTexMode::GEOMETRY_NORMAL, u"geometryNormal"},
                                       {DataTexMode::DOT_PRODUCT, u"dotProduct"},
                                       {DataTexMode::Z_DEPTH, u"zDepth"},
                                       {DataTexMode::DUVW, u"dUvw"}};

void writeEngineMode(XmlWriterNode& element, const EngineMode& mode) {
    element.addChild(u"mode", mode.name);
    if (mode.mode == DataTexMode::DUVW) {
        XmlWriterNode& uvMap = element.addChild(u"uvMap");
        uvMap.addChild(u"mapChannel", u"1");
        uvMap.addChild(u"mode", u"uvw");
    }
    element.addAttribute(u"class", u"Data").addAttribute(u"originalMapClass", u"DataTex");
}

} // namespace

Optional<XmlWriterNode> DataTex::exportMap(IResourceManager&, const ChildExporter&) {
    XmlWriterNode element(u"map");
    if (mode == DataTexMode::ABS_DUVW) {
        element.addAttribute(u"class", u"ToneMap").addAttribute(u"originalMapClass", u"DataTex");
        element.addChild(u"abs", u"1");
        writeEngineMode(element.addChild(u"child").addChild(u"map"), ENGINE_MODES[std::size(ENGINE_MODES) - 1]);
        return element;
    }
    const auto* const found = std::ranges::find(ENGINE_MODES, mode, &EngineMode::mode);
    if (found == std::end(ENGINE_MODES)) {
        return {};
    }
    writeEngineMode(element, *found);
    return element;
}

} // namespace Tamrix
