#include "tamrixlib/io/resources.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filestream.h"
#include "tamrixlib/io/memorystream.h"
#include "tamrixlib/io/standardpaths.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/platform/winapi.h"

#include <windows/modules.h>

#include <algorithm>

namespace Tamrix {

namespace {

Io::Path requireFolder(const Expected<Io::Path>& folder) {
    if (!folder) {
        throw Exception(u"Could not create temporary resources directory.");
    }
    return *folder;
}

Optional<ArrayView<const uint8_t>> findResource(const Io::Path& module, const String& name) {
    // A null handle means the program, which must not answer for a module that is not loaded.
    const HMODULE handle = module.isEmpty() ? nullptr : GetModuleHandleW(module.platformStr().cStr());
    if (!handle && !module.isEmpty()) {
        return {};
    }
    return WinApi::getFileResourceData(handle, name);
}

} // namespace

Resources::Resources(const Io::Path& module) : Resources(module, requireFolder(Io::StandardPaths::temporary())) {}

Resources::Resources(const Io::Path& module, const Io::Path& temporaryRoot)
    : directory(requireFolder(Io::createRandomNamedDirectory(temporaryRoot)) / u"Resources"), module(module) {
    Io::createDirs(directory);
}

Resources::~Resources() {
    for (const Io::Path& file : extracted) {
        Io::removeFile(file);
    }
    Io::removeDir(directory);
    Io::removeDir(directory.parentDirectory());
}

Optional<Io::Path> Resources::getResourcePath(const String& name) {
    const Io::Path target = directory / name;
    if (std::ranges::any_of(extracted, [&](const Io::Path& file) { return file.fileName() == name; })) {
        return target;
    }
    const auto bytes = findResource(module, name);
    if (!bytes) {
        return {};
    }
    Io::MemoryInputStream content(*bytes);
    Io::forwardStreamToFile(content, target);
    extracted.push(target);
    return target;
}

} // namespace Tamrix
