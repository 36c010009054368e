#include "tamrixmaxutils/framework/maphash.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/hashes/fasthash.h"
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

/// Bob Jenkins' mix of three words.
void mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
    a -= b;
    a -= c;
    a ^= (c >> 13);
    b -= c;
    b -= a;
    b ^= (a << 8);
    c -= a;
    c -= b;
    c ^= (b >> 13);
    a -= b;
    a -= c;
    a ^= (c >> 12);
    b -= c;
    b -= a;
    b ^= (a << 16);
    c -= a;
    c -= b;
    c ^= (b >> 5);
    a -= b;
    a -= c;
    a ^= (c >> 3);
    b -= c;
    b -= a;
    b ^= (a << 10);
    c -= a;
    c -= b;
    c ^= (b >> 15);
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

std::uint32_t mixRandomizerSeed(const std::uint32_t seed, const std::uint32_t partner) {
    constexpr std::uint32_t GOLDEN_RATIO = 0x9E3779B9;
    std::uint32_t a = seed, b = partner, c = GOLDEN_RATIO;
    mix(a, b, c);
    return c;
}

const char16_t* getMapRandomizerModeName(const MapRandomizer::Mode mode) {
    static constexpr const char16_t* NAMES[] = {u"Primitive",   u"Material",  u"Instance",   u"MaterialId",
                                                u"MaterialGId", u"ObjectGId", u"ComponentId"};
    const int index = int(mode);
    return index >= 0 && index < int(std::size(NAMES)) ? NAMES[index] : u"[ERROR]";
}

} // namespace Tamrix
