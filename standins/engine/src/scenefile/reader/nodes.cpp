#include "standins/engine/src/scenefile/reader/records.h"

#include "standins/engine/src/scenefile/reader/fields.h"

namespace Tamrix::SceneFile {

Stack<int> numberLightNodes(FileReading& reading, const XmlReaderNode& root) {
    Stack<int> numbers;
    for (const XmlReaderNode& light : root.getAllChildren(u"light")) {
        const Optional<String> text = attributeOf(light, u"node");
        const int node = text ? readInt(light, u"node", *text) : -1;
        if (text && (node < 0 || node > reading.nodeCount)) {
            fail(light, u"the light names node " + toStr(node) + u" after " + toStr(reading.nodeCount) + u" nodes");
        }
        reading.nodeCount = std::max(reading.nodeCount, node + 1);
        numbers.push(node);
    }
    return numbers;
}

Optional<std::pair<Stack<int>, bool>> readNodeList(const FileReading& reading, const XmlReaderNode& light,
                                                   const char16_t* includeName, const char16_t* excludeName) {
    const XmlReaderNode* const include = light.getChild(includeName);
    const XmlReaderNode* const exclude = light.getChild(excludeName);
    if (include && exclude) {
        fail(light, u"a light can include or exclude nodes, not both");
    }
    const XmlReaderNode* const list = include ? include : exclude;
    if (!list) {
        return {};
    }
    Stack<int> nodes = readInts(list->getValue(), describePlace(*list));
    for (const int node : nodes) {
        if (node < 0 || node >= reading.nodeCount) {
            fail(*list, u"the light names node " + toStr(node) + u" of " + toStr(reading.nodeCount));
        }
    }
    return std::make_pair(std::move(nodes), include != nullptr);
}

void readNodeChoices(const FileReading& reading, const XmlReaderNode& root, SceneRecord& scene) {
    if (const Optional<std::pair<Stack<int>, bool>> sunNodes =
            readNodeList(reading, root, u"sunInclude", u"sunExclude")) {
        scene.sun.excludedNodes = toExcludedNodes(*sunNodes);
    }
    if (const XmlReaderNode* const selected = root.getChild(u"selectedNodes")) {
        scene.selectedNodes = readInts(selected->getValue(), describePlace(*selected));
        for (const int node : scene.selectedNodes) {
            if (node < 0 || node >= reading.nodeCount) {
                fail(*selected, u"names node " + toStr(node) + u" of " + toStr(reading.nodeCount));
            }
        }
    }
}

} // namespace Tamrix::SceneFile
