#include "tamrixlib/platform/configuration.h"

#include "tamrixlib/platform/registry.h"

namespace Tamrix {

namespace {

constexpr LPCWSTR CONFIGURATION_KEY = u"HKEY_LOCAL_MACHINE/SOFTWARE/TamrixRenderer";

} // namespace

Optional<int> Utils::readConfigurationInt(const String& name) {
    return WinApi::Registry::getIntValue(CONFIGURATION_KEY, name);
}

Optional<String> Utils::readConfigurationString(const String& name) {
    return WinApi::Registry::getStringValue(CONFIGURATION_KEY, name);
}

} // namespace Tamrix
