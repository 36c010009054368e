#include "standins/engine/src/tracing/sampler.h"
#include "standins/engine/src/tracing/surfacecontext.h"

#include <engine/forwardingshadecontext.h>
#include <engine/maprandomizer.h>

namespace Tamrix {

Optional<std::uint64_t> MapRandomizer::getHash(const IShadeContext& context) const {
    const auto* const surface = dynamic_cast<const Engine::SurfaceContext*>(&innermostContext(context));
    if (!surface) {
        return {};
    }
    const auto combine = [](const std::uint64_t hash, const std::uint64_t value) {
        return Engine::mixBits((hash ^ value) + Engine::GOLDEN_STEP);
    };
    const Engine::Hit& hit = surface->getHit();
    const Abstract::InstanceData* const data = surface->getInstanceData();
    const std::uint64_t seedHash = combine(0, seed);
    const std::uint64_t instanceHash = combine(seedHash, data ? data->getInstanceHash() : hit.instance->embreeId);

    switch (mode) {
    case Mode::PRIMITIVE:
        return combine(instanceHash, hit.primitive);
    case Mode::MATERIAL:
        return combine(seedHash, surface->getMaterialKey());
    case Mode::INSTANCE:
        return instanceHash;
    case Mode::MATERIAL_ID:
        return surface->getMaterialIndex();
    case Mode::MATERIAL_GBUFFER_ID:
        return surface->getMaterialGBufferId();
    case Mode::OBJECT_GBUFFER_ID:
        return data ? data->getObjectId() : 0;
    case Mode::MESH_ELEMENT:
        return combine(instanceHash, hit.instance->getGeometry().getElement(hit.primitive));
    case Mode::UNSET:
        break;
    }
    return {};
}

} // namespace Tamrix
