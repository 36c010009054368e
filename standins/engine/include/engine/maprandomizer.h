#pragma once

#include "tamrixlib/utility/optional.h"

#include <engine/api.h>

#include <cstdint>

namespace Tamrix {

class IShadeContext;

/// Gives a map one number for each part of the scene that is to look different from the others.
struct TAMRIXCORE_API MapRandomizer {
    /// What counts as a part. Scenes store these numbers.
    enum class Mode : std::int32_t {
        UNSET = -1,
        PRIMITIVE,
        MATERIAL,
        INSTANCE,
        MATERIAL_ID,
        MATERIAL_GBUFFER_ID,
        OBJECT_GBUFFER_ID,
        MESH_ELEMENT,
    };

    Mode mode = Mode::UNSET;
    std::uint64_t seed = 0;

    /// The three ID modes answer the ID itself, so that a map can count its inputs by it. The others answer a hash of
    /// the part and the seed. Nothing for a ray that left the scene, or without a mode.
    Optional<std::uint64_t> getHash(const IShadeContext& context) const;
};

} // namespace Tamrix
