#pragma once

#include <engine/maprandomizer.h>

class ShadeContext;

namespace Tamrix {

/// The randomizer's number for the shaded point: the engine's under our renderer, and otherwise the nearest that the
/// host's context allows.
std::uint64_t getMapRandomizerHash(const MapRandomizer& randomizer, ShadeContext& context);

/// A seed that a user typed, spread over all its bits by Bob Jenkins' mix of three words, the second being the map's
/// own partner. Scenes store the result.
std::uint32_t mixRandomizerSeed(std::uint32_t seed, std::uint32_t partner);

/// How exported scenes name a mode; "[ERROR]" for one that has no name.
const char16_t* getMapRandomizerModeName(MapRandomizer::Mode mode);

} // namespace Tamrix
