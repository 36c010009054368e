#include "tamrixlib/math/scalar.h"

#include <engine/statistics.h>

namespace Tamrix {
namespace {

template <typename TDuration>
std::int64_t toMilliseconds(const TDuration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

} // namespace

std::int64_t Statistics::getCounter(const StatCounter counter) const {
    const std::lock_guard lock(mutex);
    return counters[int(counter)];
}

std::int64_t Statistics::getPhaseTime(const RenderPhase phase) const {
    const std::lock_guard lock(mutex);
    return toMilliseconds(getDuration(phase));
}

std::int64_t Statistics::getTotalTime() const {
    const std::lock_guard lock(mutex);
    std::int64_t total = 0;
    for (int phase = 0; phase < PHASE_COUNT; ++phase) {
        total += toMilliseconds(getDuration(RenderPhase(phase)));
    }
    return total;
}

RenderState Statistics::getRenderState() const {
    const std::lock_guard lock(mutex);
    RenderState result = state;
    if (state.running && state.phase == RenderPhase::RENDERING && state.progress > 0.f) {
        result.remainingTime = toMilliseconds(getDuration(state.phase) * (1. / state.progress - 1.));
    }
    return result;
}

void Statistics::setParseProgress(const float fraction) {
    const std::lock_guard lock(mutex);
    if (state.phase == RenderPhase::PARSING) {
        state.progress = saturate(fraction);
    }
}

void Statistics::begin() {
    const std::lock_guard lock(mutex);
    state = RenderState();
    state.running = clockRuns = true;
    phaseStart = Clock::now();
    durations = {};
    counters = {};
    counters[int(StatCounter::NOISE_LEVEL)] = -1;
}

void Statistics::end() {
    const std::lock_guard lock(mutex);
    closePhase();
    state.running = false;
}

void Statistics::enterPhase(const RenderPhase phase) {
    const std::lock_guard lock(mutex);
    closePhase();
    state.phase = phase;
    state.progress = 0.f;
    phaseStart = Clock::now();
    clockRuns = true;
}

void Statistics::pause() {
    const std::lock_guard lock(mutex);
    closePhase();
}

void Statistics::setProgress(const float fraction) {
    const std::lock_guard lock(mutex);
    state.progress = saturate(fraction);
}

void Statistics::add(const StatCounter counter, const std::int64_t amount) {
    const std::lock_guard lock(mutex);
    counters[int(counter)] += amount;
}

void Statistics::set(const StatCounter counter, const std::int64_t value) {
    const std::lock_guard lock(mutex);
    counters[int(counter)] = value;
}

Statistics::Clock::duration Statistics::getDuration(const RenderPhase phase) const {
    const bool current = clockRuns && phase == state.phase;
    return durations[int(phase)] + (current ? Clock::now() - phaseStart : Clock::duration::zero());
}

void Statistics::closePhase() {
    durations[int(state.phase)] = getDuration(state.phase);
    clockRuns = false;
}

} // namespace Tamrix
