#include "tamrixlib/io/standardpaths.h"

#include "tamrixlib/platform/winapi.h"

#include <windows/directories.h>
#include <windows/knownfolders.h>

namespace Tamrix::Io::StandardPaths {

namespace {

/// The folder itself when the system knows it; else the first of the environment variables that names one.
Expected<Path> firstFound(const Path& folder, const std::initializer_list<const char16_t*> variables,
                          const char16_t* error) {
    if (!folder.isEmpty()) {
        return folder;
    }
    for (const char16_t* variable : variables) {
        if (const String value = WinApi::getEnvironmentVariable(variable).valueOr(u""); !value.isEmpty()) {
            return Path(value);
        }
    }
    return makeUnexpected(error);
}

Path knownFolder(const GUID& id) {
    return WinApi::getKnownFolder(id).valueOr(Path());
}

Path systemTemporaryFolder() {
    char16_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(std::size(buffer), buffer);
    return length > 0 && length < std::size(buffer) ? Path(String(buffer)) : Path();
}

Expected<Path> madeFinal(const Expected<Path>& folder) {
    return folder ? folder->normalized() : folder;
}

Expected<Path> applicationData(const GUID& id, const char16_t* variable) {
    return madeFinal(
        firstFound(knownFolder(id), {variable}, u"Failed to retrieve path to application data directory."));
}

Expected<Path> installedFolder(const char16_t* name) {
    const Expected<Path> programFiles = programFiles64bit();
    return programFiles ? *programFiles / u"Tamrix" / name : programFiles;
}

} // namespace

Expected<Path> userApplicationData() {
    return applicationData(FOLDERID_LocalAppData, u"LOCALAPPDATA");
}

Expected<Path> systemApplicationData() {
    return applicationData(FOLDERID_ProgramData, u"ProgramData");
}

Expected<Path> tamrixData() {
    if (const Expected<Path> parent = userApplicationData()) {
        return *parent / u"TamrixRenderer";
    }
    return makeUnexpected(u"Failed to retrieve path to Tamrix application data directory.");
}

Expected<Path> desktop() {
    return firstFound(knownFolder(FOLDERID_Desktop), {}, u"Failed to retrieve path to the desktop directory.");
}

Expected<Path> programFiles64bit() {
    return firstFound(knownFolder(FOLDERID_ProgramFilesX64), {u"ProgramFiles"},
                      u"Failed to retrieve path to 64-bit program files directory.");
}

Expected<Path> temporary() {
    return madeFinal(
        firstFound(systemTemporaryFolder(), {u"TEMP", u"TMP"}, u"Failed to retrieve path to temporary directory."));
}

Expected<Path> iesBundle() {
    return installedFolder(u"ies");
}

Expected<Path> lutBundle() {
    return installedFolder(u"lut");
}

Expected<Path> materialBundle() {
    return installedFolder(u"materials");
}

Expected<Path> optixData() {
    return installedFolder(u"optix");
}

} // namespace Tamrix::Io::StandardPaths
