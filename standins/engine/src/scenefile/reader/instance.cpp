#include "standins/engine/src/scenefile/reader/records.h"

#include "standins/engine/src/scenefile/reader/fields.h"

namespace Tamrix::SceneFile {
namespace {

void readInstanceColor(const XmlReaderNode& element, InstanceRecord& instance) {
    readAttribute(element, u"wireColor", instance.color);
}

} // namespace

InstanceRecord readInstance(FileReading& reading, const XmlReaderNode& element, const std::int64_t materialCount) {
    InstanceRecord instance;
    readAnimated(element, u"transform", instance.transform);
    if (const Optional<String> node = attributeOf(element, u"node")) {
        // Nodes are numbered in the order of their first instance.
        instance.node = readInt(element, u"node", *node);
        if (instance.node < 0 || instance.node > reading.nodeCount) {
            fail(element, u"the instance names node " + toStr(instance.node) + u" after " + toStr(reading.nodeCount) +
                              u" nodes");
        }
        reading.nodeCount = std::max(reading.nodeCount, instance.node + 1);
    }
    const Optional<String> hash = attributeOf(element, u"hash");
    if (hash) {
        std::uint64_t value = 0;
        if (!fromStr(*hash, value)) {
            fail(element, u"the hash is not a number");
        }
        int objectId = 0;
        readField(element, u"objectId", objectId);
        instance.data = std::make_pair(value, objectId);
        readInstanceColor(element, instance);
    }
    for (const XmlReaderNode& written : element.getAllChildren(u"materialSet")) {
        instance.sets.push(readMaterialSet(written, materialCount));
    }
    return instance;
}

MaterialSetRecord readMaterialSet(const XmlReaderNode& written, const std::int64_t materialCount) {
    MaterialSetRecord set;
    const char16_t* const kinds[] = {u"material", u"reflect", u"refract", u"direct"};
    for (int k = 0; k < 4; ++k) {
        readField(written, kinds[k], set.materials[k]);
        if (set.materials[k] < -1 || set.materials[k] >= materialCount) {
            fail(written,
                 String(kinds[k]) + u" names material " + toStr(set.materials[k]) + u" of " + toStr(materialCount));
        }
    }
    const char16_t* const visibility[] = {u"visibleToGi", u"visibleInReflections", u"visibleInRefractions",
                                          u"visibleDirectly"};
    for (int k = 0; k < 4; ++k) {
        readField(written, visibility[k], set.visible[k]);
    }
    return set;
}

} // namespace Tamrix::SceneFile
