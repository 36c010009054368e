#pragma once

#include "tamrixlib/math/vector.h"

#include <engine/api.h>
#include <engine/excludednodes.h>

#include <cstdint>

namespace Tamrix {

class IShadeContext;

/// Bends the normal near edges and corners as if they were rounded, by probing the surfaces around the point with
/// short rays, so that it also blends where separate objects meet.
class TAMRIXCORE_API RoundEdgesShader {
public:
    /// Which surfaces count. Scenes store these numbers.
    enum class ExcludeMode : std::uint8_t {
        /// Those that the excluded nodes let pass.
        LIST = 0,
        SAME_OBJECT = 1,
        SAME_MATERIAL = 2,
    };

    /// Probing rays per evaluation; at least one is traced.
    int sampleCount = 10;
    ExcludeMode excludeMode = ExcludeMode::LIST;
    /// Every surface within the radius weighs the same, as it once did, rather than less with its distance.
    bool legacy = false;

    /// What to add to the unbumped shading normal; nothing away from the engine's own surface contexts or for a radius
    /// of 0.
    Dir evalPerturbation(IShadeContext& context, float radius) const;

    void setExcludedNodes(ExcludedNodes nodes) { excludedNodes = std::move(nodes); }
    const ExcludedNodes& getExcludedNodes() const { return excludedNodes; }

private:
    ExcludedNodes excludedNodes;
};

} // namespace Tamrix
