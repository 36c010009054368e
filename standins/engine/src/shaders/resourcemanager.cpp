#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/io/xmlwriter.h"

#include <engine/resourcemanager.h>

namespace Tamrix {

const SunParamsSharedWithSky& IResourceManager::getSun() const {
    static const SunParamsSharedWithSky DEFAULT_SUN;
    return DEFAULT_SUN;
}

Optional<String> IResourceManager::referToNode(const INode* node) {
    return toStr(static_cast<const void*>(node));
}

Optional<String> ResourceManager::referToNode(const INode* node) {
    if (!nodeNumbers) {
        return IResourceManager::referToNode(node);
    }
    const Optional<int> number = nodeNumbers(node);
    return number ? Optional<String>(toStr(*number)) : Optional<String>();
}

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

String ResourceManager::registerDataFile(const Io::Path& path) {
    Expected<Array<uint8_t>> content = Io::readBinaryFile(path);
    if (!content) {
        throw Exception(content.error());
    }
    const String reference = path.fileName();
    dataFiles.insert_or_assign(reference, std::move(*content));
    return reference;
}

} // namespace Tamrix
