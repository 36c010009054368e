#include "standins/engine/src/tracing/skysampler.h"

#include "standins/engine/src/render/workers.h"
#include "standins/engine/src/scene/scene.h"
#include "standins/engine/src/tracing/camera.h"
#include "standins/engine/src/tracing/raycontext.h"

namespace Tamrix::Engine {
namespace {

// The table is about as wide as the picture, so that it never costs more than a pass does.
constexpr int MIN_WIDTH = 64;
constexpr int MAX_WIDTH = 1024;

/// A cell also gets a part of its brightest neighbour, as a lamp in the map does not end where a cell does.
float getCellWeight(const BitmapImpl<float>& brightness, const Pixel cell) {
    constexpr float NEIGHBOUR_SHARE = 0.25f;

    float brightest = 0.f;
    for (int y = std::max(cell.y - 1, 0); y <= std::min(cell.y + 1, brightness.height() - 1); ++y) {
        for (int x = cell.x - 1; x <= cell.x + 1; ++x) {
            brightest = std::max(brightest, brightness((x + brightness.width()) % brightness.width(), y));
        }
    }
    return brightness[cell] + NEIGHBOUR_SHARE * brightest;
}

} // namespace

bool SkySampler::update(const Stage& stage, const Workers& workers) {
    const int width = std::clamp(stage.camera.getSize().x, MIN_WIDTH, MAX_WIDTH);
    if (revision == stage.scene.getEnvironmentRevision() && width == size.x) {
        return true;
    }
    *this = SkySampler();
    size = Pixel(width, width / 2);
    const ColorOrMap& environment = stage.scene.getEnvironment();
    if (!environment.map) {
        return true;
    }

    BitmapImpl<float> brightness(size);
    const auto lookAtRow = [&](const std::int64_t y) {
        for (int x = 0; x < size.x; ++x) {
            PathSample sample = {stage, Sampler(std::uint64_t(y), std::uint32_t(x))};
            const Dir direction = getDirection(Vector2(float(x) + 0.5f, float(y) + 0.5f));
            const PathRay ray = {{stage.scene.getBounds().center(), direction}, RayKind::NORMAL};
            brightness(x, int(y)) = average(RayContext(sample, ray).evalRadiance(environment));
        }
    };
    if (!workers.forEach(size.y, 1, lookAtRow)) {
        return false;
    }
    for (Pixel cell; cell.y < size.y; ++cell.y) {
        for (cell.x = 0; cell.x < size.x; ++cell.x) {
            cells.add(getCellWeight(brightness, cell));
        }
    }
    revision = stage.scene.getEnvironmentRevision();
    return true;
}

Dir SkySampler::sample(const float choice, const Vector2 random) const {
    const int cell = cells.pick(choice);
    return getDirection(Vector2(float(cell % size.x), float(cell / size.x)) + random);
}

float SkySampler::getPdf(const Dir& direction) const {
    if (isEmpty() || !isFinite(direction)) {
        return 0.f;
    }
    const float turn = std::atan2(direction.y, direction.x) / (2.f * PI) + 0.5f;
    const int x = std::clamp(int(turn * float(size.x)), 0, size.x - 1);
    const int y = std::clamp(int((direction.z + 1.f) / 2.f * float(size.y)), 0, size.y - 1);
    return cells.getProbability(y * size.x + x) * float(size.area()) / (4.f * PI);
}

Dir SkySampler::getDirection(const Vector2 position) const {
    const float angle = 2.f * PI * (position.x / float(size.x) - 0.5f);
    const float z = 2.f * position.y / float(size.y) - 1.f;
    const float radius = std::sqrt(std::max(1.f - sqr(z), 0.f));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

} // namespace Tamrix::Engine
