#include "tamrixlib/platform/registry.h"
#include "tamrixlib/platform/winapi.h"

namespace Tamrix::WinApi {

namespace {

Optional<Io::Path> readPath(const String& key, const String& valueName) {
    const Optional<String> text = Registry::getStringValue("HKEY_LOCAL_MACHINE/SOFTWARE/" + key, valueName);
    return text ? Optional<Io::Path>(Io::Path(*text)) : std::nullopt;
}

} // namespace

Optional<Io::Path> maxInstallPath(const int versionYear) {
    constexpr int YEAR_OF_VERSION_0 = 1998;
    constexpr const char* LANGUAGE_KEYS[] = {"",           "/MAX-1:409", "/MAX-1:40C", "/MAX-1:407",
                                             "/MAX-1:411", "/MAX-1:412", "/MAX-1:804"};
    const String version = toStr(versionYear - YEAR_OF_VERSION_0) + ".0";
    for (const char* language : LANGUAGE_KEYS) {
        for (const char* product : {"Autodesk/3dsMax/", "Autodesk/3dsMaxDesign/"}) {
            if (Optional<Io::Path> path = readPath(product + version + language, "Installdir")) {
                return path;
            }
        }
    }
    return {};
}

Optional<Io::Path> backburnerInstallPath(const int version) {
    for (const char* product : {"Wow6432Node/Autodesk/backburner/", "Autodesk/backburner/"}) {
        if (Optional<Io::Path> path = readPath(product + toStr(version) + ".0", "InstallDir")) {
            return path;
        }
    }
    return {};
}

} // namespace Tamrix::WinApi
