#include "tamrixmaxutils/mixtex/mixtex.h"

namespace Tamrix {

namespace {

/// The engine's names of the operations that it computes itself; the others are evaluated through the host.
const char16_t* engineOperationName(const MixOperation operation) {
    struct Row {
        MixOperation operation;
        const char16_t* name;
    };
    static constexpr Row ROWS[] = {{MixOperation::ADD, u"add"},
                                   {MixOperation::SUBTRACT, u"sub"},
                                   {MixOperation::MULTIPLY, u"mul"},
                                   {MixOperation::MIX, u"mix"}};
    const auto* const found = std::ranges::find(ROWS, operation, &Row::operation);
    return found == std::end(ROWS) ? nullptr : found->name;
}

Rgb rgbOf(const Float4& color) {
    return {color.x, color.y, color.z};
}

} // namespace

Optional<XmlWriterNode> MixTex::exportMap(IResourceManager&, const ChildExporter& exportChild) {
    const char16_t* const name = engineOperationName(operation);
    if (!name) {
        return {};
    }
    XmlWriterNode element(u"map");
    element.addChild(u"operation", name);
    // Every operation is weighed against the base by the amount, not only Mix.
    exportChild(mixMap, Rgb(amount), element.addChild(u"amountB").addChild(u"map"));
    element.addAttribute(u"class", u"mix").addAttribute(u"originalMapClass", u"MixTex");
    exportChild(top.map, rgbOf(top.color), element.addChild(u"a").addChild(u"map"));
    exportChild(bottom.map, rgbOf(bottom.color), element.addChild(u"b").addChild(u"map"));
    exportLayerLevels(top, u"a", element);
    exportLayerLevels(bottom, u"b", element);
    if (inSRgb) {
        element.addChild(u"inSRgb", u"1");
    }
    return element;
}

void MixTex::exportLayerLevels(const Layer& layer, const String& name, XmlWriterNode& element) {
    if (layer.multiplier != 1.f) {
        element.addChild(name + u"Multiplier", toStr(layer.multiplier));
    }
    if (layer.offset != 0.f) {
        element.addChild(name + u"Offset", toStr(layer.offset));
    }
}

} // namespace Tamrix
