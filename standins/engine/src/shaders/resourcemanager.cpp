#include "tamrixlib/io/xmlwriter.h"

#include <engine/resourcemanager.h>

namespace Tamrix {

void ResourceManager::exportColorOrMap(const ColorOrMap& value, XmlWriterNode& element, int /*flags*/) {
    if (value.map) {
        if (Optional<XmlWriterNode> map = value.map->exportXml(*this)) {
            element.addChild(std::move(*map));
            return;
        }
    }
    element.setValue(toStr(value.constant));
}

String ResourceManager::registerImage(const Io::Path& path) {
    const String reference = path.getRelativeTo(sceneFile).genericStr();
    images.emplace(reference, path);
    return reference;
}

} // namespace Tamrix
