#include <windows/counters.h>

#include "standins/windows/src/kernel/object.h"
#include "standins/windows/src/machine/procfile.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/text.h>

#include <charconv>

using namespace WindowsStandin;

namespace {

/// In MHz; 0 where the machine does not tell.
struct Frequencies {
    double current = 0;
    double maximum = 0;
};

double toNumber(const std::string& text) {
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

constexpr double KILOHERTZ_PER_MEGAHERTZ = 1000;

Frequencies measure() {
    Frequencies result;
    const std::vector<std::string> processors = ProcFile("/proc/cpuinfo").all("cpu MHz");
    for (const std::string& frequency : processors) {
        result.current += toNumber(frequency) / static_cast<double>(processors.size());
    }
    const double kilohertz = toNumber(readFirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    // A virtual machine has no frequency scaling of its own.
    result.maximum = kilohertz > 0 ? kilohertz / KILOHERTZ_PER_MEGAHERTZ : result.current;
    return result;
}

using Formula = double (*)(const Frequencies&);

double megahertz(const Frequencies& sample) {
    return sample.current;
}
double percentOfMaximum(const Frequencies& sample) {
    return 100 * sample.current / sample.maximum;
}

constexpr std::pair<LPCWSTR, Formula> COUNTERS[] = {
    {u"\\Processor Information(_Total)\\Processor Frequency", megahertz},
    {u"\\Processor Information(_Total)\\% of Maximum Frequency", percentOfMaximum},
    {u"\\Processor Information(_Total)\\% Processor Performance", percentOfMaximum},
};

struct Query final : KernelObject {
    Frequencies sample;
    std::vector<PDH_HCOUNTER> counters;
};

struct Counter final : KernelObject {
    Counter(std::shared_ptr<Query> query, const Formula formula) : query(std::move(query)), formula(formula) {}

    const std::shared_ptr<Query> query;
    const Formula formula;
};

} // namespace

PDH_STATUS PdhOpenQueryW(const LPCWSTR source, DWORD_PTR /*userData*/, PDH_HQUERY* const query) {
    if (source) {
        return PDH_INVALID_ARGUMENT;
    }
    *query = openHandle(std::make_shared<Query>());
    return ERROR_SUCCESS;
}

PDH_STATUS PdhAddEnglishCounterW(const PDH_HQUERY handle, const LPCWSTR path, DWORD_PTR /*userData*/,
                                 PDH_HCOUNTER* const counter) {
    const auto query = findObject<Query>(handle);
    if (!query) {
        return PDH_INVALID_HANDLE;
    }
    for (const auto& [knownPath, formula] : COUNTERS) {
        if (equalIgnoringCase(knownPath, textOrEmpty(path))) {
            *counter = query->counters.emplace_back(openHandle(std::make_shared<Counter>(query, formula)));
            return ERROR_SUCCESS;
        }
    }
    return PDH_CSTATUS_NO_COUNTER;
}

PDH_STATUS PdhCollectQueryData(const PDH_HQUERY handle) {
    const auto query = findObject<Query>(handle);
    if (!query) {
        return PDH_INVALID_HANDLE;
    }
    query->sample = measure();
    return ERROR_SUCCESS;
}

PDH_STATUS PdhGetFormattedCounterValue(const PDH_HCOUNTER handle, const DWORD format, DWORD* /*type*/,
                                       PDH_FMT_COUNTERVALUE* const value) {
    const auto counter = findObject<Counter>(handle);
    if (!counter) {
        return PDH_INVALID_HANDLE;
    }
    if (format != PDH_FMT_DOUBLE) {
        return PDH_INVALID_ARGUMENT;
    }
    if (counter->query->sample.current <= 0) {
        return PDH_INVALID_DATA;
    }
    value->doubleValue = counter->formula(counter->query->sample);
    return ERROR_SUCCESS;
}

PDH_STATUS PdhCloseQuery(const PDH_HQUERY handle) {
    const auto query = findObject<Query>(handle);
    if (!query) {
        return PDH_INVALID_HANDLE;
    }
    for (const PDH_HCOUNTER counter : query->counters) {
        CloseHandle(counter);
    }
    CloseHandle(handle);
    return ERROR_SUCCESS;
}
