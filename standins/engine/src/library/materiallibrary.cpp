#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/io/xmlreader.h"
#include "tamrixlib/platform/registry.h"
#include "tamrixlib/platform/winapi.h"

#include <windows/knownfolders.h>

#include <engine/materiallibrary.h>

namespace Tamrix::MaterialLibrary {

namespace {

namespace Registry = WinApi::Registry;

const String USAGE_KEY = String(Paths::REGISTRY_KEY) + u"/Usage";

Expected<Io::Path, String> libraryFolder() {
    if (const Optional<String> folder = Registry::getStringValue(Paths::REGISTRY_KEY, u"Path")) {
        if (folder->isEmpty()) {
            return makeUnexpected(String(u"The material library's folder in the registry is empty."));
        }
        return Io::Path(*folder);
    }
    const Optional<Io::Path> shared = WinApi::getKnownFolder(FOLDERID_ProgramData);
    if (!shared) {
        return makeUnexpected(String(u"The material library's folder is not known."));
    }
    return *shared / u"Tamrix/MaterialLibrary";
}

} // namespace

Expected<Io::Path, String> Paths::assetsDirectory() {
    Expected<Io::Path, String> folder = libraryFolder();
    if (!folder) {
        return folder;
    }
    return *folder / u"Assets";
}

Expected<Io::Path, String> Paths::localResourceFile() {
    Expected<Io::Path, String> folder = libraryFolder();
    if (!folder) {
        return folder;
    }
    return *folder / u"Local/TamrixMaterials.mat";
}

void Library::setOnErrorCallback(Function<void(const String&)> callback) {
    const std::lock_guard lock(callbackMutex);
    onError = std::move(callback);
}

void Library::reportError(const String& text) const {
    const std::lock_guard lock(callbackMutex);
    if (onError) {
        onError(text);
    }
}

void Library::addLocalMaterials() {
    const Expected<Io::Path, String> resource = Paths::localResourceFile();
    if (!resource) {
        throw Exception(resource.error());
    }
    const Io::Path index = Io::changeExtension(*resource, u"xml");
    const Expected<String> text = Io::readTextFile(index);
    if (!text) {
        throw Exception(u"The material index " + index.shownStr() + u" cannot be read.");
    }
    const XmlReaderNode document(*text);
    const XmlReaderNode* const root = document.isValid() ? document.getChild(u"materialLibrary") : nullptr;
    if (!root) {
        throw Exception(u"The material index " + index.shownStr() + u" is not a material library.");
    }
    Stack<MaterialEntry> found = entries;
    for (const XmlReaderNode& material : root->getAllChildren(u"material")) {
        MaterialEntry entry;
        if (!material.tryGetAttribute(u"id", entry.id) || !material.tryGetAttribute(u"name", entry.name) ||
            entry.id.isEmpty()) {
            throw Exception(u"The material index " + index.shownStr() + u" has a material without id or name.");
        }
        if (!std::ranges::any_of(found.view(), [&](const MaterialEntry& old) { return old.id == entry.id; })) {
            found.push(std::move(entry));
        }
    }
    entries = std::move(found);
}

const MaterialEntry& Library::getMaterial(const int index) const {
    if (index < 0 || index >= getMaterialCount()) {
        throw Exception(u"There is no library material " + Utils::toString(index) + u".");
    }
    return entries[index];
}

int Library::getMaterialUsageCount(const int index) const {
    return Registry::getIntValue(USAGE_KEY, getMaterial(index).id).valueOr(0);
}

void Library::incrementMaterialUsageCount(const int index) {
    const int count = getMaterialUsageCount(index) + 1;
    Optional<Registry::Key> key = Registry::createKey(USAGE_KEY);
    if (!key || !key->setValue(getMaterial(index).id, count)) {
        reportError(u"The usage of material \"" + getMaterial(index).name + u"\" cannot be stored.");
    }
}

} // namespace Tamrix::MaterialLibrary
