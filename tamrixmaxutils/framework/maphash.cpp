#include "tamrixmaxutils/framework/maphash.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/utils.h"
#include "tamrixmaxshared/contract/shadecontexts.h"

namespace Tamrix {

namespace {

/// Which of these are hashed decides how existing scenes look in the host's previews.
std::uint64_t getHostHash(const MapRandomizer& randomizer, ShadeContext& context) {
    using enum MapRandomizer::Mode;
    const auto seeded = [&](const std::int64_t value) { return randomizer.seed ^ static_cast<std::uint64_t>(value); };
    const auto hashed = [](const std::uint64_t value) { return Utils::hash(&value, sizeof(value)); };

    switch (randomizer.mode) {
    case PRIMITIVE:
        return hashed(seeded(context.FaceNumber()));
    case MATERIAL:
        return seeded(context.mtlNum);
    case INSTANCE:
    case MESH_ELEMENT:
        return hashed(seeded(context.NodeID()));
    case MATERIAL_ID:
    case MATERIAL_GBUFFER_ID:
        return context.mtlNum;
    case OBJECT_GBUFFER_ID:
        return context.FaceNumber();
    case UNSET:
        break;
    }
    TAMRIX_STOP();
}

} // namespace

std::uint64_t getMapRandomizerHash(const MapRandomizer& randomizer, ShadeContext& context) {
    if (const IShadeContext* const engineContext = getEngineContext(context)) {
        if (const Optional<std::uint64_t> hash = randomizer.getHash(*engineContext)) {
            return *hash;
        }
    }
    return getHostHash(randomizer, context);
}

} // namespace Tamrix
