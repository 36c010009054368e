#include <engine/primitives.h>

namespace Tamrix {

EncodedNormal EncodedNormal::encode(const Dir& normal) {
    const float size = length(normal);
    if (!(size > 0.f && std::isfinite(size))) {
        return {};
    }
    const Dir unit = normal / size;
    const float scale = 1.f / std::sqrt(1.f + std::fabs(unit.z));
    return {unit.x * scale, (unit.z < 0.f ? -1.f : 1.f) * (unit.y * scale + 2.f)};
}

Dir EncodedNormal::decode() const {
    const float d = std::fabs(b) - 2.f;
    const float height = 1.f - (a * a + d * d);
    const float scale = std::sqrt(height + 1.f);
    return {scale * a, scale * d, b < 0.f ? -height : height};
}

} // namespace Tamrix
