#include "tamrixlib/version.h"

#include "tamrixlib/common/check.h"

namespace Tamrix {

VersionInfo::operator long long() const {
    return static_cast<long long>(major) << 48 | static_cast<long long>(buildType) << 40 |
           static_cast<long long>(revision) << 32 | buildNumber;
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
