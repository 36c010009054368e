#pragma once

#include "tamrixlib/utility/timer.h"

namespace Tamrix::Utils {

/// Reads the processor's effective frequency from the system's performance counters.
class TAMRIXLIB_API CpuSpeedSampler : public Noncopyable {
public:
    CpuSpeedSampler();
    CpuSpeedSampler(CpuSpeedSampler&&) noexcept;
    CpuSpeedSampler& operator=(CpuSpeedSampler&&) noexcept;
    ~CpuSpeedSampler();

    /// In MHz; 0 when it cannot be read.
    double getCurrent();

private:
    struct State;
    AutoPtr<State> state;
};

/// Averages the processor's frequency over samples that lie at least an interval apart.
class TAMRIXLIB_API CpuSpeedMonitor {
public:
    explicit CpuSpeedMonitor(std::int64_t intervalMs);

    /// Takes a sample if one is due, as the first is at once.
    void update();

    /// In MHz; 0 without a sample.
    double getCurrentAverage() const;

    /// Forgets the samples. The next one is due when it would have been.
    void reset();

private:
    CpuSpeedSampler sampler;
    Timer timer;
    double sum = 0;
    std::uint32_t count = 0;
};

} // namespace Tamrix::Utils
