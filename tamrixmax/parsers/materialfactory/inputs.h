#pragma once

// How the host's colours, numbers and maps become the inputs of the engine's materials.

#include "tamrixlib/utility/flags.h"

#include <engine/map.h>

class INode;
class Texmap;

namespace Tamrix {

enum class MapFlag;
struct RenderParams;

/// Levels and amounts below this count as zero.
inline constexpr float NEGLIGIBLE = 1e-6f;

/// A Fresnel index of refraction that reflects alike from all sides.
inline constexpr float MIRROR_IOR = 999.f;

/// The constant that stands for a number.
constexpr Rgb monoConstant(const float value) {
    return {value, value, value, value};
}

struct MaterialInput : ColorOrMap {
    /// The map was one of a solid colour, and has been mixed into the constant.
    bool folded = false;
};

/// The constant with `multiplier` times the map mixed over it by `amount`. The map and the node may be null. A map that
/// could not show is left out.
MaterialInput createColorOrMap(const RenderParams& params, INode* node, Texmap* map, const Rgb& constant,
                               Flags<MapFlag> flags = {}, float multiplier = 1.f, float amount = 1.f);

/// `strength` is the amount that the user sets. Empty for a null map, and for one that bumps nothing.
SharedPtr<Abstract::Map> createBumpMap(const RenderParams& params, INode* node, Texmap* map, float strength);

} // namespace Tamrix
