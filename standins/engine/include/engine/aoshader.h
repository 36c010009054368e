#pragma once

#include "tamrixlib/io/xmlwriter.h"
#include "tamrixlib/math/vector.h"
#include "tamrixlib/utility/optional.h"

#include <engine/api.h>
#include <engine/excludednodes.h>

#include <cstdint>

namespace Tamrix {

class IShadeContext;

/// How much of the hemisphere above a point the scene hides within a distance, by rays traced against it.
class TAMRIXCORE_API AoShader {
public:
    /// Which surfaces may hide the point. Scenes store these numbers, and name each by what is left out.
    enum class ExcludeMode : std::int32_t {
        /// Those that the excluded nodes let pass.
        LIST = 0,
        /// Those of other nodes.
        SAME = 1,
        /// Those of the point's own node.
        OTHER = 2,
    };

    /// On which side of the surface the rays go.
    enum class NormalMode : std::int32_t { OUTSIDE = 0, INSIDE = 1, BOTH = 2 };

    /// Rays per evaluation; at least one is traced.
    int sampleCount = 16;
    /// The rays' density goes as the cosine to this power: 0 favours no direction, 1 is Lambert's.
    float rayConcentration = 1.f;
    /// The occlusion is raised to this power.
    float colorExponent = 1.f;
    NormalMode normalMode = NormalMode::OUTSIDE;
    ExcludeMode excludeMode = ExcludeMode::LIST;
    /// Added to each ray's unit direction, in world space.
    Dir directionOffset;

    /// From 0, open, to 1, enclosed. At the shaded point unless a position is given; a distance of 0 sees nothing.
    /// Only the engine's own contexts know which node a ray meets; under any other, every surface hides.
    float eval(IShadeContext& context, float maxDistance, const Optional<Pos>& position = {}) const;

    void setExcludedNodes(ExcludedNodes nodes) { excludedNodes = std::move(nodes); }
    const ExcludedNodes& getExcludedNodes() const { return excludedNodes; }

    /// An element "map" of class "AmbientOcclusion" with the settings above, but for the nodes and the exclusion
    /// mode, which the caller writes as its own format asks.
    XmlWriterNode exportMap() const;

private:
    ExcludedNodes excludedNodes;
};

} // namespace Tamrix
