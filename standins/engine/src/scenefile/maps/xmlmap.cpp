#include "standins/engine/src/scenefile/maps/xmlmap.h"

#include "standins/engine/src/scenefile/maps/xmlread.h"
#include "standins/engine/src/scenefile/numbers.h"
#include "tamrixlib/io/xmlreader.h"
#include "tamrixlib/io/xmlwriter.h"

#include <engine/resourcemanager.h>

namespace Tamrix::SceneFile {
namespace {

XmlWriterNode toWriter(const XmlReaderNode& element) {
    XmlWriterNode node(element.getName(), element.getValue());
    element.enumerateAttributes([&](const String& name, const String& value) { node.addAttribute(name, value); });
    element.enumerateChildren([&](const XmlReaderNode& child) { node.addChild(toWriter(child)); });
    return node;
}

std::pair<String, String> solidDescriptionOf(const Rgb& color) {
    XmlWriterNode element(u"map", toStr(color.r) + u' ' + toStr(color.g) + u' ' + toStr(color.b));
    element.addAttribute(u"class", u"Solid");
    return {u"Solid", element.toString(false)};
}

} // namespace

XmlMap::XmlMap(const XmlReaderNode& element)
    : className(attribute(element, u"class")), description(toWriter(element).toString(false)) {}

XmlMap::XmlMap(const String& className, String description)
    : className(className), description(std::move(description)) {}

Optional<XmlWriterNode> XmlMap::exportXml(IResourceManager& resources) const {
    if (edgeTables) {
        resources.requireEdgeTables();
    }
    const XmlReaderNode document(description);
    return toWriter(*document.getFirstChild());
}

SolidMap::SolidMap(const Rgb& color)
    : XmlMap(solidDescriptionOf(color).first, solidDescriptionOf(color).second), color(color) {}

SolidMap::SolidMap(const XmlReaderNode& element) : XmlMap(element) {
    const Stack<float> v = readFloats(element.getValue(), describePlace(element));
    if (v.size() != 1 && v.size() != 3) {
        fail(element, u"a solid colour needs three numbers");
    }
    color = v.size() == 1 ? Rgb(v[0], v[0], v[0], 1.f) : Rgb(v[0], v[1], v[2], 1.f);
}

} // namespace Tamrix::SceneFile
