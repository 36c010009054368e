#include "standins/engine/src/tracing/skysampler.h"

#include "standins/engine/src/render/workers.h"
#include "standins/engine/src/scene/scene.h"
#include "standins/engine/src/tracing/camera.h"
#include "standins/engine/src/tracing/raycontext.h"

namespace Tamrix::Engine {
namespace {

// The precise table is about as wide as the picture, so that it never costs more than a pass does.
constexpr int MIN_WIDTH = 64;
constexpr int MAX_WIDTH = 1024;
constexpr int FAST_WIDTH = 64;

const Dir AXES[] = {Dir::UNIT_X, -Dir::UNIT_X, Dir::UNIT_Y, -Dir::UNIT_Y, Dir::UNIT_Z, -Dir::UNIT_Z};

/// A cell also gets a part of its brightest neighbour, as a lamp in the map does not end where a cell does.
float getSpreadWeight(const BitmapImpl<float>& brightness, const Pixel cell) {
    constexpr float NEIGHBOUR_SHARE = 0.25f;

    float brightest = 0.f;
    for (int y = std::max(cell.y - 1, 0); y <= std::min(cell.y + 1, brightness.height() - 1); ++y) {
        for (int x = cell.x - 1; x <= cell.x + 1; ++x) {
            brightest = std::max(brightest, brightness((x + brightness.width()) % brightness.width(), y));
        }
    }
    return brightness[cell] + NEIGHBOUR_SHARE * brightest;
}

bool followsNormal(const EnviroSampler kind) {
    return kind == EnviroSampler::NORMAL || kind == EnviroSampler::NORMAL_COMPENSATED;
}

bool isCompensated(const EnviroSampler kind) {
    return kind == EnviroSampler::FAST_COMPENSATED || kind == EnviroSampler::NORMAL_COMPENSATED;
}

/// What is left above the mean; all of it where nothing is, as for an even environment.
Stack<float> compensate(Stack<float> weights) {
    double sum = 0.;
    for (const float weight : weights) {
        sum += weight;
    }
    const float mean = float(sum / double(std::max(weights.size(), 1)));
    Stack<float> above = weights;
    bool any = false;
    for (float& weight : above) {
        weight = std::max(weight - mean, 0.f);
        any = any || weight > 0.f;
    }
    return any ? above : weights;
}

} // namespace

bool SkySampler::update(const Stage& stage, const Workers& workers) {
    const EnviroSampler wanted = stage.settings.enviroSampler;
    const int width =
        wanted == EnviroSampler::PRECISE ? std::clamp(stage.camera.getSize().x, MIN_WIDTH, MAX_WIDTH) : FAST_WIDTH;
    if (revision == stage.scene.getEnvironmentRevision() && width == size.x && wanted == kind) {
        return true;
    }
    *this = SkySampler();
    size = Pixel(width, width / 2);
    kind = wanted;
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
    fillTables(brightness);
    revision = stage.scene.getEnvironmentRevision();
    return true;
}

void SkySampler::fillTables(const BitmapImpl<float>& brightness) {
    Stack<float> base;
    for (Pixel cell; cell.y < size.y; ++cell.y) {
        for (cell.x = 0; cell.x < size.x; ++cell.x) {
            base.push(kind == EnviroSampler::PRECISE ? getSpreadWeight(brightness, cell) : brightness[cell]);
        }
    }
    const ArrayView<const Dir> axes = followsNormal(kind) ? ArrayView<const Dir>(AXES) : ArrayView<const Dir>();
    for (int table = 0; table < std::max(int(axes.size()), 1); ++table) {
        Stack<float> weights = base;
        for (int i = 0; !axes.isEmpty() && i < weights.size(); ++i) {
            const Vector2 middle(float(i % size.x) + 0.5f, float(i / size.x) + 0.5f);
            weights[i] *= std::max(dot(axes[table], getDirection(middle)), 0.f);
        }
        Distribution& cells = tables.emplace();
        for (const float weight : isCompensated(kind) ? compensate(std::move(weights)) : weights) {
            cells.add(weight);
        }
    }
    if (std::ranges::all_of(tables, &Distribution::isEmpty)) {
        tables.clear();
    }
}

const Distribution& SkySampler::getTable(const Dir& normal) const {
    if (tables.size() == 1) {
        return tables[0];
    }
    const Dir extent = absolute(normal);
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
    return tables[2 * axis + (normal[axis] < 0.f ? 1 : 0)];
}

Dir SkySampler::sample(const float choice, const Vector2 random, const Dir& normal) const {
    const Distribution& cells = getTable(normal);
    if (cells.isEmpty()) {
        return Dir::ZERO;
    }
    const int cell = cells.pick(choice);
    return getDirection(Vector2(float(cell % size.x), float(cell / size.x)) + random);
}

float SkySampler::getPdf(const Dir& direction, const Dir& normal) const {
    if (isEmpty() || !isFinite(direction)) {
        return 0.f;
    }
    const Distribution& cells = getTable(normal);
    if (cells.isEmpty()) {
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
