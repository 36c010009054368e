#pragma once

#include "tamrixlib/utility/optional.h"

#include <engine/api.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>

namespace Tamrix {

/// What a render is busy with, in the order in which it goes through them.
enum class RenderPhase {
    PARSING,
    DISPLACEMENT,
    GEOMETRY,
    LIGHTS,
    SECONDARY_GI,
    PRIMARY_GI,
    RENDERING,
    DENOISING,
    CLEANUP
};

/// The counts that a render keeps of its work.
enum class StatCounter {
    RAYS = 0,
    SAMPLES = 1,
    PASSES = 2,
    INSTANCED_PRIMITIVES = 10,
    UNIQUE_PRIMITIVES = 11,
    /// In thousandths of a percent; -1 when it has not been estimated.
    NOISE_LEVEL = 19,
    /// The geometry groups whose acceleration structure had to be built.
    BUILT_GROUPS = 20,
    /// The threads that render, as the settings of a final or an interactive render ask.
    RENDER_THREADS = 21,
    /// The bytes that Embree holds once the scene is built, for the scenes of every render of the process, as the
    /// settings of their build make them.
    ACCELERATION_MEMORY = 22,
    /// How Embree was asked to build the scene: its scene flags as it reports them, plus 256 times its build quality.
    ACCELERATION_BUILD = 23,
    /// The nodes of the engine's own hierarchy over the instances; 0 when another structure finds them.
    ACCELERATION_NODES = 24,
    /// How often a ray was tested against one instance at a time, outside Embree's structure.
    INSTANCE_TESTS = 25,
    /// The instances that an interactive render has placed in a small scene of their own, since they moved after it
    /// last built the scene of all instances.
    MOVED_APART = 26,
};

/// Where a render has got to, for a progress display.
struct RenderState {
    /// From ICore::beginRender to ICore::endRender.
    bool running = false;

    RenderPhase phase = RenderPhase::PARSING;

    /// How far the phase has come, from 0 to 1. It stays 0 while rendering without a limit.
    float progress = 0.f;

    /// In milliseconds, while rendering towards a limit.
    Optional<std::int64_t> remainingTime;
};

/// The figures of the current or the last render. Safe on any thread.
class TAMRIXCORE_API Statistics {
public:
    std::int64_t getCounter(StatCounter counter) const;

    /// Milliseconds, including those of a phase that is still going on.
    std::int64_t getPhaseTime(RenderPhase phase) const;
    std::int64_t getTotalTime() const;

    RenderState getRenderState() const;

    /// For whoever fills the scene: the fraction of it that is done.
    void setParseProgress(float fraction);

    // The rest is the engine's.

    /// Zeroes everything and enters the parsing phase.
    void begin();
    void end();
    void enterPhase(RenderPhase phase);
    /// Stops the clock until the next phase is entered.
    void pause();
    void setProgress(float fraction);
    void add(StatCounter counter, std::int64_t amount);
    void set(StatCounter counter, std::int64_t value);

private:
    using Clock = std::chrono::steady_clock;

    static constexpr int PHASE_COUNT = int(RenderPhase::CLEANUP) + 1;
    static constexpr int COUNTER_COUNT = int(StatCounter::MOVED_APART) + 1;

    Clock::duration getDuration(RenderPhase phase) const;
    void closePhase();

    mutable std::mutex mutex;
    RenderState state;
    bool clockRuns = false;
    Clock::time_point phaseStart;
    std::array<Clock::duration, PHASE_COUNT> durations = {};
    std::array<std::int64_t, COUNTER_COUNT> counters = {};
};

} // namespace Tamrix
