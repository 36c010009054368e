#include "standins/engine/src/render/passrenderer.h"

#include "standins/engine/src/scene/scene.h"

#include <engine/gridmarcher.h>

namespace Tamrix::Engine {
namespace {

constexpr int TILE_SIZE = 16;
constexpr int MIN_TILE_SIZE = 4;
/// A pass lasts as long as its slowest worker: with many small tiles each, one that is held up by another program or
/// by the host's own thread leaves its last tiles to the others instead of keeping them waiting, and the workers end
/// within a small tile of each other. That decides how soon a small interactive picture is there after an edit.
constexpr int TILES_PER_WORKER = 16;
/// The paths of a pixel that are set out together: most of a camera ray's time after Embree goes to waiting for the
/// mesh that it has hit, and the waits of a few rays overlap.
constexpr int PATHS_LOOKED_AHEAD = 4;

/// Smaller than usual only where a small picture would leave workers without a tile. The pixels do not depend on it.
int chooseTileSize(const Bucket& region, const int threadCount) {
    const Pixel size = region.size();
    int side = TILE_SIZE;
    const auto countOf = [&](const int s) { return std::int64_t((size.x + s - 1) / s) * ((size.y + s - 1) / s); };
    while (side > MIN_TILE_SIZE && countOf(side) < std::int64_t(threadCount) * TILES_PER_WORKER) {
        side /= 2;
    }
    return side;
}

/// From the top, where the eye expects a picture to begin.
Stack<Bucket> cutIntoTiles(const Bucket& region, const int threadCount) {
    const int side = chooseTileSize(region, threadCount);
    Stack<Bucket> tiles;
    for (int top = region.max.y; top > region.min.y; top -= side) {
        for (int left = region.min.x; left < region.max.x; left += side) {
            tiles.push(region.intersect({Pixel(left, top - side), Pixel(left + side, top)}));
        }
    }
    return tiles;
}

Stack<Channel> getChannels(const FrameBuffer& frameBuffer) {
    Stack<Channel> channels;
    for (const RenderElementData& element : frameBuffer.getElements()) {
        channels.push({element, findPass(element)});
    }
    return channels;
}

} // namespace

PassRenderer::PassRenderer(const Stage& stage, const SkySampler& sky, const SurfaceLights& surfaces,
                           FrameBuffer& frameBuffer, Statistics& statistics, const Workers& workers)
    : stage(stage),
      settings(stage.settings),
      frameBuffer(frameBuffer),
      statistics(statistics),
      workers(workers),
      setup{Lighting(stage.scene, sky, surfaces, settings.lightSampling), stage.scene.getAtmospherics(),
            getChannels(frameBuffer), LightGroups(getChannels(frameBuffer))},
      filter(settings.filterType, settings.filterWidth),
      hasUnfilteredChannels(std::ranges::any_of(setup.channels, [](const Channel& c) { return !c.element.filtering; })),
      tiles(cutIntoTiles(frameBuffer.getRegion(), workers.getThreadCount())),
      passesDone(statistics.getCounter(StatCounter::PASSES)) {}

void PassRenderer::run() {
    if (passesDone == 0 && !renderPreviews()) {
        return;
    }
    while ((settings.passLimit == 0 || passesDone < settings.passLimit) && !isOutOfTime()) {
        tilesDone = 0;
        const std::uint8_t pass = GridMarcher::CountingPass::begin();
        workers.forEach(tiles.size(), 1, [this, pass](const std::int64_t i) {
            const GridMarcher::CountingPass counting(pass);
            renderTile(tiles[i]);
        });
        if (tilesDone < tiles.size()) {
            return;
        }
        statistics.set(StatCounter::PASSES, ++passesDone);
        if (passesDone == 1) {
            frameBuffer.notify();
        }
    }
}

bool PassRenderer::isOutOfTime() const {
    return settings.timeLimitMs > 0 && passesDone > 0 &&
           statistics.getPhaseTime(RenderPhase::RENDERING) >= settings.timeLimitMs;
}

void PassRenderer::renderTile(const Bucket& area) {
    if (isOutOfTime()) {
        return;
    }
    Tile tile = frameBuffer.createTile(area);
    Stack<Rgb> scratch(getScratchSize());
    std::int64_t rayCount = 0;
    for (Pixel pixel = area.min; pixel.y < area.max.y; ++pixel.y) {
        for (pixel.x = area.min.x; pixel.x < area.max.x; ++pixel.x) {
            if (workers.isStopping()) {
                return;
            }
            renderPixel(pixel, tile, scratch, rayCount);
        }
    }
    frameBuffer.addTile(tile);
    statistics.add(StatCounter::RAYS, rayCount);
    statistics.add(StatCounter::SAMPLES, area.size().area() * settings.pathsPerPass);
    reportProgress();
    frameBuffer.notifyEvery(std::chrono::milliseconds(settings.updateIntervalMs));
}

bool PassRenderer::renderPreviews() {
    for (int level = settings.subsampling; level > 0; --level) {
        const int side = 1 << level;
        const std::uint8_t pass = GridMarcher::CountingPass::begin();
        if (!workers.forEach(tiles.size(), 1, [&](const std::int64_t i) {
                const GridMarcher::CountingPass counting(pass);
                renderPreviewTile(tiles[i], side);
            })) {
            return false;
        }
        // The picture stays; the next preview or pass replaces it instead of adding to it.
        frameBuffer.restart();
        frameBuffer.notify();
    }
    return true;
}

void PassRenderer::renderPreviewTile(const Bucket& area, const int side) {
    const Bucket region = frameBuffer.getRegion();
    Tile tile = frameBuffer.createTile(area);
    Stack<Rgb> scratch(getScratchSize());
    std::int64_t rayCount = 0;
    const auto squareStart = [side](const int coordinate) { return coordinate - ((coordinate % side) + side) % side; };
    for (int y = squareStart(area.min.y); y < area.max.y; y += side) {
        for (int x = squareStart(area.min.x); x < area.max.x; x += side) {
            if (workers.isStopping()) {
                return;
            }
            // The square's path is traced at the same pixel by every tile that it overlaps.
            const Pixel traced = max(Pixel(x, y), region.min);
            Tile single = frameBuffer.createTile({traced, traced + Pixel(1, 1)});
            renderPixel(traced, single, scratch, rayCount);
            const Bucket square = Bucket{Pixel(x, y), Pixel(x + side, y + side)}.intersect(area);
            for (Pixel pixel = square.min; pixel.y < square.max.y; ++pixel.y) {
                for (pixel.x = square.min.x; pixel.x < square.max.x; ++pixel.x) {
                    std::ranges::copy(single.getLayers(traced), tile.getLayers(pixel).begin());
                }
            }
        }
    }
    frameBuffer.addTile(tile);
    statistics.add(StatCounter::RAYS, rayCount);
}

int PassRenderer::getPathScratchSize() const {
    // The layers, and behind them room for the light groups.
    return 1 + setup.channels.size() + setup.groups.size();
}

int PassRenderer::getScratchSize() const {
    return PATHS_LOOKED_AHEAD * getPathScratchSize();
}

void PassRenderer::renderPixel(const Pixel pixel, Tile& tile, const ArrayView<Rgb> scratch,
                               std::int64_t& rayCount) const {
    const ArrayView<Rgb> layers = tile.getLayers(pixel);
    const int pass = tile.getEarlierPasses(pixel);
    const Vector2 centre(float(pixel.x) + 0.5f, float(pixel.y) + 0.5f);
    const std::uint64_t stream = mixBits(settings.seed) ^ (std::uint64_t(pixel.y) << 32 | std::uint64_t(pixel.x));
    const int pathScratch = getPathScratchSize();
    const int layerCount = 1 + setup.channels.size();

    for (int first = 0; first < settings.pathsPerPass; first += PATHS_LOOKED_AHEAD) {
        const int count = std::min(PATHS_LOOKED_AHEAD, settings.pathsPerPass - first);
        Optional<PathSample> samples[PATHS_LOOKED_AHEAD];
        Optional<Path> paths[PATHS_LOOKED_AHEAD];
        for (int i = 0; i < count; ++i) {
            const std::uint32_t index = std::uint32_t(pass) * std::uint32_t(settings.pathsPerPass) + first + i;
            PathSample& sample = samples[i].emplace(stage, Sampler(stream, index, settings.randomSampler));
            sample.position = centre + filter.sampleOffset(sample.sampler.nextPair());
            sample.time = sample.sampler.next();
            const Vector2 lens = sample.sampler.nextPair();
            const ArrayView<Rgb> own = scratch.subView(i * pathScratch, pathScratch);
            std::ranges::fill(own, Rgb::BLACK);
            if (const Optional<CameraRay> ray = stage.camera.getRay(sample.position, sample.time, lens)) {
                paths[i].emplace(setup, sample, *ray, own.subView(0, layerCount),
                                 own.subView(layerCount, setup.groups.size()));
                paths[i]->findFirstHit();
            }
        }
        for (int step = 0; step < Path::FIRST_HIT_PREFETCH_STEPS; ++step) {
            for (int i = 0; i < count; ++i) {
                if (paths[i]) {
                    paths[i]->prefetchFirstHit(step);
                }
            }
        }
        for (int i = 0; i < count; ++i) {
            if (paths[i]) {
                paths[i]->trace();
            }
            rayCount += samples[i]->rayCount;
            const ArrayView<Rgb> own = scratch.subView(i * pathScratch, pathScratch);
            for (int layer = 0; layer < layers.size(); ++layer) {
                layers[layer] += own[layer];
            }
        }
    }
    for (Rgb& layer : layers) {
        layer /= float(settings.pathsPerPass);
    }

    if (hasUnfilteredChannels && pass == 0) {
        PathSample sample = {stage, Sampler(stream, 0), centre};
        tracePath(sample, Vector2::ZERO, scratch);
        for (int i = 0; i < setup.channels.size(); ++i) {
            if (!setup.channels[i].element.filtering) {
                layers[getElementLayer(i)] = scratch[getElementLayer(i)];
            }
        }
    }
}

void PassRenderer::tracePath(PathSample& sample, const Vector2 lens, const ArrayView<Rgb> layers) const {
    std::ranges::fill(layers, Rgb::BLACK);
    if (const Optional<CameraRay> ray = stage.camera.getRay(sample.position, sample.time, lens)) {
        const int layerCount = 1 + setup.channels.size();
        Path(setup, sample, *ray, layers.subView(0, layerCount), layers.subView(layerCount, setup.groups.size()))
            .trace();
    }
}

void PassRenderer::reportProgress() {
    const float passes = float(passesDone) + float(++tilesDone) / float(tiles.size());
    const float byPasses = settings.passLimit > 0 ? passes / float(settings.passLimit) : 0.f;
    const float byTime = settings.timeLimitMs > 0
                             ? float(statistics.getPhaseTime(RenderPhase::RENDERING)) / float(settings.timeLimitMs)
                             : 0.f;
    statistics.setProgress(std::max(byPasses, byTime));
}

} // namespace Tamrix::Engine
