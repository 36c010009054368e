#pragma once

// The modifier that overrides, for one node, the displacement of its material.

#include "tamrixlib/common/check.h"
#include "tamrixmaxshared/contract/displacementsettings.h"

#include <host/paramblock.h>

namespace Tamrix {

inline constexpr Class_ID DISPLACEMENT_MOD_CLASS_ID(0xab654816, 0x55168506);

struct DisplacementModParam {
    enum : ParamID {
        TEXMAP = 100,
        USE_WATER_LEVEL = 101,
        WATER_LEVEL = 102,
        LEVEL_MIN = 103,
        LEVEL_MAX = 104,
        MAP_SOURCE = 105,
        OVERRIDE_SIZE = 106,
        /// A DisplacementSizeType.
        SIZE_TYPE = 107,
        SCREEN_SIZE = 108,
        WORLD_SIZE = 109,
    };
};

struct DisplacementMapSource {
    enum : int { MATERIAL = 0, CUSTOM = 1 };
};

/// Lays the values of a modifier's block over the settings of a material.
inline void applyToSettings(const IParamBlock2& modifier, const TimeValue t, DisplacementSettings& settings) {
    using Param = DisplacementModParam;
    settings.waterLevel = modifier.GetInt(Param::USE_WATER_LEVEL, t) ? modifier.GetFloat(Param::WATER_LEVEL, t)
                                                                     : DisplacementSettings::NO_WATER_LEVEL;
    settings.minimum = modifier.GetFloat(Param::LEVEL_MIN, t);
    settings.maximum = modifier.GetFloat(Param::LEVEL_MAX, t);
    if (modifier.GetInt(Param::MAP_SOURCE, t) == DisplacementMapSource::CUSTOM) {
        settings.map = modifier.GetTexmap(Param::TEXMAP, t);
    }
    settings.flagA = settings.flagB = true;

    settings.sizeOverride = {};
    if (modifier.GetInt(Param::OVERRIDE_SIZE, t)) {
        const auto type = static_cast<DisplacementSizeType>(modifier.GetInt(Param::SIZE_TYPE, t));
        TAMRIX_CHECK(type == DisplacementSizeType::SCREEN || type == DisplacementSizeType::WORLD);
        const ParamID size = type == DisplacementSizeType::SCREEN ? Param::SCREEN_SIZE : Param::WORLD_SIZE;
        settings.sizeOverride = DisplacementSize{type, modifier.GetFloat(size, t)};
    }
}

} // namespace Tamrix
