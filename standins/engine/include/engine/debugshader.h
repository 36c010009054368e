#pragma once

#include "tamrixlib/math/rgb.h"

#include <engine/api.h>

#include <cstdint>

namespace Tamrix {

class IShadeContext;

/// Shows what the engine knows of a surface point as a colour: kinds as fixed colours, identifiers as colours that
/// differ from one identifier to the next.
struct TAMRIXCORE_API DebugShader {
    enum class Mode : std::uint8_t {
        PRIMITIVE_TYPE,
        MATERIAL_TYPE,
        BSDF_TYPE,
        MATERIAL_ID,
        PRIMITIVE_ID,
        INSTANCE_ID,
    };

    Mode mode = Mode::PRIMITIVE_TYPE;

    /// Black for a ray that left the scene.
    Rgb eval(const IShadeContext& context) const;
};

} // namespace Tamrix
