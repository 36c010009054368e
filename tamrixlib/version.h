#pragma once

#include "tamrixlib/common/enumtable.h"

namespace Tamrix {

enum class BuildType : std::uint8_t { DAILY_BUILD = 16, RELEASE_CANDIDATE = 32, STABLE_RELEASE = 48 };

inline constexpr auto BUILD_TYPE_NAMES = makeEnumTable({
    {BuildType::DAILY_BUILD, u"DailyBuild"},
    {BuildType::RELEASE_CANDIDATE, u"ReleaseCandidate"},
    {BuildType::STABLE_RELEASE, u"StableRelease"},
});

struct TAMRIXLIB_API VersionInfo {
    std::uint8_t major = 0;

    /// The number of the hotfix or of the release candidate.
    std::uint8_t revision = 0;

    BuildType buildType = BuildType::STABLE_RELEASE;
    std::uint16_t buildNumber = 0;
    String buildDate;

    /// A number that orders versions by major version, build type, revision and build number.
    operator long long() const;

    /// Such as "3 (Hotfix 2)". The extra text follows the major number.
    String toString(const String& extra = {}) const;
};

TAMRIXLIB_API VersionInfo getLibVersion();

inline constexpr const char* HELP_PAGE_URL = "https://tamrix.example/help";

} // namespace Tamrix
