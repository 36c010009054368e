#pragma once

#include "standins/engine/src/framebuffer/framebuffer.h"
#include "standins/engine/src/render/workers.h"
#include "standins/engine/src/tracing/path.h"
#include "standins/engine/src/tracing/pixelfilter.h"

#include <engine/statistics.h>

namespace Tamrix::Engine {

/// Renders pass after pass of a prepared scene into the frame buffer's region.
class PassRenderer {
public:
    PassRenderer(const Stage& stage, const SkySampler& sky, const SurfaceLights& surfaces, FrameBuffer& frameBuffer,
                 Statistics& statistics, const Workers& workers);

    /// Until a limit is reached or the render is stopped. The time limit never cuts the first pass short.
    void run();

private:
    bool isOutOfTime() const;
    void renderTile(const Bucket& area);
    /// Before the first pass of an interactive render, coarser pictures, each of one path per square of pixels of the
    /// side of `2^level`, from the coarsest that the settings ask down to squares of two. Each stands until the next
    /// replaces it. False when the render was stopped.
    bool renderPreviews();
    void renderPreviewTile(const Bucket& area, int side);
    /// Room for the layers and light groups of one path.
    int getPathScratchSize() const;
    /// Room for the paths that a pixel sets out together.
    int getScratchSize() const;
    void renderPixel(Pixel pixel, Tile& tile, ArrayView<Rgb> scratch, std::int64_t& rayCount) const;
    void tracePath(PathSample& sample, Vector2 lens, ArrayView<Rgb> layers) const;
    void reportProgress();

    const Stage& stage;
    const RenderSettings& settings;
    FrameBuffer& frameBuffer;
    Statistics& statistics;
    const Workers& workers;

    const PathSetup setup;
    const PixelFilter filter;
    const bool hasUnfilteredChannels;
    const Stack<Bucket> tiles;

    std::int64_t passesDone;
    std::atomic<int> tilesDone = 0;
};

} // namespace Tamrix::Engine
