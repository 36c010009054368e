#include "standins/engine/src/scenefile/reader/records.h"

#include "standins/engine/src/scenefile/reader/fields.h"
#include "tamrixlib/common/exception.h"

#include <engine/conf.h>

namespace Tamrix::SceneFile {

void readSettings(const XmlReaderNode& element, MemorySettings& settings) {
    try {
        Conf::parse(settings, element.getValue());
    } catch (const Exception& fault) {
        fail(element, fault.getMessage());
    }
}

void readOutput(const XmlReaderNode& element, SceneRecord& scene) {
    const auto side = [&](const char16_t* name) {
        const Optional<String> text = attributeOf(element, name);
        const int value = text ? readInt(element, name, *text) : 0;
        if (value < 1 || value > LARGEST_SIDE) {
            fail(element, String(name) + u" must lie from 1 to " + toStr(LARGEST_SIDE));
        }
        return value;
    };
    scene.size = Pixel(side(u"width"), side(u"height"));
    if (const Optional<String> region = attributeOf(element, u"region")) {
        const Stack<int> corners = readInts(*region, describePlace(element) + u"@region");
        const Bucket whole{Pixel(0, 0), scene.size};
        if (corners.size() != 4) {
            fail(element, u"the region needs four numbers");
        }
        scene.region = {Pixel(corners[0], corners[1]), Pixel(corners[2], corners[3])};
        const bool inside = scene.region.min.x >= 0 && scene.region.min.y >= 0 && scene.region.max.x <= whole.max.x &&
                            scene.region.max.y <= whole.max.y;
        if (scene.region.isEmpty() || !inside) {
            fail(element, u"the region does not lie within the picture");
        }
    }
}

} // namespace Tamrix::SceneFile
