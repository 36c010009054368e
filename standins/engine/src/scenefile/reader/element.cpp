#include "standins/engine/src/scenefile/reader/records.h"

#include "standins/engine/src/scenefile/reader/fields.h"

namespace Tamrix::SceneFile {

RenderElementData readRenderElement(const FileReading& reading, const XmlReaderNode& element) {
    RenderElementData data;
    data.name = attributeOf(element, u"name").valueOr(u"");
    if (const Optional<String> pass = attributeOf(element, u"pass")) {
        const int value = readInt(element, u"pass", *pass);
        const bool known = (value >= int(RenderPass::ALPHA) && value <= int(RenderPass::MAP)) ||
                           (value >= int(RenderPass::BEAUTY) && value <= int(RenderPass::LIGHT_MIX));
        if (!known) {
            fail(element, u"pass cannot be " + toStr(value));
        }
        data.pass = RenderPass(value);
    }
    TAMRIX_RENDER_ELEMENT_FIELDS(TAMRIX_READ_FIELD)
    if (data.uvwChannel < 0 || data.uvwChannel >= MOST_MAP_CHANNELS) {
        fail(element, u"uvwChannel must lie from 0 to " + toStr(MOST_MAP_CHANNELS - 1));
    }
    readAttribute(element, u"backgroundColor", data.backgroundColor);
    data.map = readOptionalMap(reading, element, u"map");
    if (const Optional<std::pair<Stack<int>, bool>> nodes =
            readNodeList(reading, element, u"mapInclude", u"mapExclude")) {
        data.nodes = toExcludedNodes(*nodes);
    }
    if (const XmlReaderNode* const lights = element.getChild(u"lightNodes")) {
        for (const int node : readInts(lights->getValue(), describePlace(*lights))) {
            if (node < 0 || node >= reading.nodeCount) {
                fail(*lights, u"names node " + toStr(node) + u" of " + toStr(reading.nodeCount));
            }
            data.lightNodes.push(placeholderNode(node));
        }
    }
    return data;
}

} // namespace Tamrix::SceneFile
