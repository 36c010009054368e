#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/patterncontext.h"
#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"

#include "tamrixlib/io/xmlreader.h"
#include <engine/shadecontext.h>

#include <algorithm>
#include <array>
#include <bit>

namespace Tamrix::SceneFile {
namespace {

/// A point of the unit cube that depends on nothing but the lattice point, as the host scatters them.
std::array<float, 3> scatter(const std::array<float, 3>& lattice) {
    std::uint64_t state = 0;
    for (const float coordinate : lattice) {
        // Adding zero makes the two zeros one.
        state = (state ^ std::bit_cast<std::uint32_t>(coordinate + 0.f)) * 0x9e3779b97f4a7c15;
        state ^= state >> 29;
    }
    state *= 0x9e3779b97f4a7c15;
    const auto part = [state](const int shift) { return float(state >> shift & 0xffff) / 65536.f; };
    return {part(16), part(32), part(48)};
}

/// Gradient noise, about 0.5 and within 0 to 1.
float gradientNoise(const std::array<float, 3>& point) {
    float sum = 0.f;
    for (int corner = 0; corner < 8; ++corner) {
        std::array<float, 3> lattice;
        std::array<float, 3> offset;
        float weight = 1.f;
        for (int axis = 0; axis < 3; ++axis) {
            lattice[axis] = std::floor(point[axis]) + float(corner >> axis & 1);
            offset[axis] = point[axis] - lattice[axis];
            const float nearness = 1.f - std::abs(offset[axis]);
            weight *= nearness * nearness * (3.f - 2.f * nearness);
        }
        const std::array<float, 3> gradient = scatter(lattice);
        float along = 0.f;
        for (int axis = 0; axis < 3; ++axis) {
            along += (gradient[axis] * 2.f - 1.f) * offset[axis];
        }
        sum += weight * along;
    }
    return std::clamp(0.5f + 0.6f * sum, 0.f, 1.f);
}

/// The distance to the nearest of the points scattered one to a unit cell, up to 1.
float cellDistance(const std::array<float, 3>& point) {
    float nearest = 1.f;
    for (int neighbour = 0; neighbour < 27; ++neighbour) {
        std::array<float, 3> cell;
        for (int axis = 0, step = neighbour; axis < 3; ++axis, step /= 3) {
            cell[axis] = std::floor(point[axis]) + float(step % 3 - 1);
        }
        const std::array<float, 3> inCell = scatter(cell);
        float squared = 0.f;
        for (int axis = 0; axis < 3; ++axis) {
            squared += sqr(cell[axis] + inCell[axis] - point[axis]);
        }
        nearest = std::min(nearest, std::sqrt(squared));
    }
    return nearest;
}

/// The host's patterns that fill space, "perlin" noise and "cellular" distances, at the points of the solid placement
/// that the description gives, in squares of "size".
class NoiseMap final : public MonoXmlMap {
public:
    NoiseMap(const XmlReaderNode& element, const MapReading& reading) : MonoXmlMap(element), placement(reading.solid) {
        const std::pair<const char16_t*, Pattern> patterns[] = {{u"perlin", Pattern::GRADIENT},
                                                                {u"cellular", Pattern::CELLS}};
        pattern = readWord(element, u"type", patterns, u"noise");
        size = readPositive(element, u"size", 1.f, u"the size of the noise");
    }

    float evalMono(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        const std::array<float, 3> point = pointOf(context);
        return pattern == Pattern::GRADIENT ? gradientNoise(point) : cellDistance(point);
    }

private:
    enum class Pattern { GRADIENT, CELLS };

    std::array<float, 3> pointOf(IShadeContext& context) const {
        using enum SolidPlacement::Frame;
        const Pos where = placement.frame == OBJECT  ? context.getInverseObjectTransform() * context.getPosition()
                          : placement.frame == WORLD ? context.getPosition()
                                                     : context.getUvw(placement.mapChannel);
        std::array<float, 3> point;
        const auto* const shifted = dynamic_cast<const ShiftedPatternContext*>(&context);
        for (int axis = 0; axis < 3; ++axis) {
            point[axis] = (where[axis] + placement.offset[axis]) * placement.scale[axis] / size +
                          (shifted ? shifted->shift[axis] : 0.f);
        }
        return point;
    }

    SolidPlacement placement;
    Pattern pattern = Pattern::GRADIENT;
    float size = 1.f;
};

} // namespace

SharedPtr<Abstract::Map> makeNoiseMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<NoiseMap>(element, reading);
}

} // namespace Tamrix::SceneFile
