#include "tamrixlib/version.h"

#include "tamrixlib/common/check.h"

namespace Tamrix {

VersionInfo::operator long long() const {
    constexpr int MAJOR_SHIFT = 48;
    constexpr int BUILD_TYPE_SHIFT = 40;
    constexpr int REVISION_SHIFT = 32;
    return static_cast<long long>(major) << MAJOR_SHIFT | static_cast<long long>(buildType) << BUILD_TYPE_SHIFT |
           static_cast<long long>(revision) << REVISION_SHIFT | buildNumber;
}

String VersionInfo::toString(const String& extra) const {
    String text = toStr(major);
    if (!extra.isEmpty()) {
        text << u' ' << extra;
    }
    switch (buildType) {
    case BuildType::DAILY_BUILD:
        return text << u" (DailyBuild " << buildDate << u')';
    case BuildType::RELEASE_CANDIDATE:
        return text << u" (Release Candidate " << revision << u')';
    case BuildType::STABLE_RELEASE:
        return revision > 0 ? text << u" (Hotfix " << revision << u')' : text;
    }
    TAMRIX_STOP();
}

VersionInfo getLibVersion() {
    return {.major = 3, .revision = 0, .buildType = BuildType::STABLE_RELEASE, .buildNumber = 0, .buildDate = __DATE__};
}

} // namespace Tamrix
