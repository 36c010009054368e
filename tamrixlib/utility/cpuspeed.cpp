#include "tamrixlib/utility/cpuspeed.h"

#include <windows/counters.h>

namespace Tamrix::Utils {

namespace {

/// 0 when the counter cannot be read.
double valueOf(const PDH_HCOUNTER counter) {
    PDH_FMT_COUNTERVALUE value{};
    const bool known = PdhGetFormattedCounterValue(counter, PDH_FMT_DOUBLE, nullptr, &value) == ERROR_SUCCESS;
    return known ? value.doubleValue : 0;
}

} // namespace

struct CpuSpeedSampler::State : Noncopyable {
    State() {
        PdhOpenQueryW(nullptr, 0, &query);
        PdhAddEnglishCounterW(query, u"\\Processor Information(_Total)\\% Processor Performance", 0, &performance);
        PdhAddEnglishCounterW(query, u"\\Processor Information(_Total)\\% of Maximum Frequency", 0, &relativeFrequency);
        PdhAddEnglishCounterW(query, u"\\Processor Information(_Total)\\Processor Frequency", 0, &frequency);
        // A rate needs two samples.
        PdhCollectQueryData(query);
    }

    /// The counters go with their query.
    ~State() { PdhCloseQuery(query); }

    PDH_HQUERY query = nullptr;
    PDH_HCOUNTER performance = nullptr;
    PDH_HCOUNTER relativeFrequency = nullptr;
    PDH_HCOUNTER frequency = nullptr;
};

CpuSpeedSampler::CpuSpeedSampler() : state(makeAuto<State>()) {}
CpuSpeedSampler::CpuSpeedSampler(CpuSpeedSampler&&) noexcept = default;
CpuSpeedSampler& CpuSpeedSampler::operator=(CpuSpeedSampler&&) noexcept = default;
CpuSpeedSampler::~CpuSpeedSampler() = default;

double CpuSpeedSampler::getCurrent() {
    constexpr double PERCENT = 0.01;
    PdhCollectQueryData(state->query);
    const double relativeFrequency = valueOf(state->relativeFrequency) * PERCENT;
    if (relativeFrequency == 0) {
        return 0;
    }
    const double nominalFrequency = valueOf(state->frequency) / relativeFrequency;
    return nominalFrequency * (valueOf(state->performance) * PERCENT);
}

CpuSpeedMonitor::CpuSpeedMonitor(const std::int64_t intervalMs) : timer(intervalMs, Timer::Flag::START_EXPIRED) {}

void CpuSpeedMonitor::update() {
    if (!timer.check()) {
        return;
    }
    if (const double speed = sampler.getCurrent(); speed > 0) {
        sum += speed;
        ++count;
        timer.reset();
    }
}

double CpuSpeedMonitor::getCurrentAverage() const {
    return count == 0 ? 0 : sum / count;
}

void CpuSpeedMonitor::reset() {
    sum = 0;
    count = 0;
}

} // namespace Tamrix::Utils
