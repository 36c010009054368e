#pragma once

#include <engine/maprandomizer.h>

class ShadeContext;

namespace Tamrix {

/// The randomizer's number for the shaded point: the engine's under our renderer, and otherwise the nearest that the
/// host's context allows.
std::uint64_t getMapRandomizerHash(const MapRandomizer& randomizer, ShadeContext& context);

} // namespace Tamrix
