#include "benchmarks/budget.h"

#include "benchmarks/ownprocess.h"
#include "benchmarks/session.h"

#include "tamrixlib/lib.h"
#include "tests/support/common/folders.h"

#include <host/lifecycle.h>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>

namespace Bench {

void forgetPeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

namespace {

double peakMebibytes() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != "VmHWM:";) {
    }
    double kibibytes = 0.0;
    status >> kibibytes;
    return kibibytes / 1024.0;
}

/// The process with the host, both plug-ins and an empty scene that it has rendered once.
const double IDLE_REGISTERED = [] {
    registerProcessTrial("idle", [] {
        Session session(64, 64);
        return secondsOf([&] { session.script("render()"); });
    });
    return 0.0;
}();

double getIdlePeak() {
    static const double peak = runInOwnProcess("idle").peakMebibytes;
    return peak;
}

/// The floor's peak before anything of ours has run, so that what our trials leave in the heap is not counted as the
/// floor's; then ours, from what the floor has left. Apart from the timed rounds, since memory that was just given back
/// is slow to get again.
double measureFloorPeak(const Trials& trials) {
    forgetPeakMemory();
    trials.floor();
    return peakMebibytes();
}

/// Of our process, less our idle process when the floor has a process of its own.
double measureOurPeak(benchmark::State& state, const Trials& trials, const MemoryBudget& memory) {
    double peak = 0.0;
    if (memory.ourProcess.empty()) {
        forgetPeakMemory();
        trials.ours();
        peak = peakMebibytes();
    } else {
        peak = runInOwnProcess(memory.ourProcess).peakMebibytes;
    }
    if (memory.floorProcess.empty()) {
        return peak;
    }
    state.counters["processPeak"] = peak;
    state.counters["idlePeak"] = getIdlePeak();
    return peak - getIdlePeak();
}

void measurePeaks(benchmark::State& state, const Trials& trials, const MemoryBudget& memory) {
    const double floorPeak =
        memory.floorProcess.empty() ? measureFloorPeak(trials) : runInOwnProcess(memory.floorProcess).peakMebibytes;
    const double peak = measureOurPeak(state, trials, memory);
    double limit = memory.mebibytes.value_or(HUGE_VAL);
    if (memory.ratio) {
        limit = std::min(limit, floorPeak * *memory.ratio);
    }
    if (memory.kibibytesPerItem) {
        limit = std::min(limit, floorPeak + *memory.kibibytesPerItem * memory.itemCount / 1024.0);
        state.counters["perItem"] = (peak - floorPeak) * 1024.0 / memory.itemCount;
        state.counters["perItemBudget"] = *memory.kibibytesPerItem;
    }
    state.counters["peak"] = peak;
    state.counters["floorPeak"] = floorPeak;
    state.counters["peakBudget"] = limit;
}

void measure(benchmark::State& state, const Budget& budget) {
    const Trials trials = budget.prepare();
    for (auto _ : state) {
        if (budget.memory) {
            measurePeaks(state, trials, *budget.memory);
        }
        double ours = HUGE_VAL;
        double floor = HUGE_VAL;
        for (int round = 0; round < budget.rounds; ++round) {
            floor = std::min(floor, trials.floor());
            ours = std::min(ours, trials.ours());
        }
        state.SetIterationTime(ours);
        state.counters["floor"] = floor;
        state.counters["budget"] = budget.ratio;
    }
}

class BudgetTable : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override {
        PrintBasicContext(&GetErrorStream(), context);
        std::printf("%-44s %11s %11s %8s %8s\n", "Workload", "Measured", "Floor", "Ratio", "Budget");
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const double seconds = run.real_accumulated_time;
            const double floor = run.counters.at("floor");
            const double budget = run.counters.at("budget");
            std::printf("%-44s %8.1f ms %8.1f ms %8.3f %8.3f%s\n", run.run_name.function_name.c_str(), seconds * 1000.0,
                        floor * 1000.0, seconds / floor, budget, verdict(seconds / floor, budget));
            if (run.counters.contains("peak")) {
                const double peak = run.counters.at("peak");
                const double floorPeak = run.counters.at("floorPeak");
                const double limit = run.counters.at("peakBudget");
                std::printf("%-44s %7.0f MiB %7.0f MiB %8.3f %8.3f%s\n", "    peak memory", peak, floorPeak,
                            peak / floorPeak, limit / floorPeak, verdict(peak, limit));
            }
            if (run.counters.contains("processPeak")) {
                std::printf("%-44s %7.0f MiB %7.0f MiB\n", "    ours: of the process, of the idle process",
                            double(run.counters.at("processPeak")), double(run.counters.at("idlePeak")));
            }
            if (run.counters.contains("perItem")) {
                const double perItem = run.counters.at("perItem");
                const double limit = run.counters.at("perItemBudget");
                std::printf("%-44s %7.2f KiB %20s %8.3f%s\n", "    our own memory, each", perItem, "", limit,
                            verdict(perItem, limit));
            }
            std::fflush(stdout);
        }
    }

private:
    static const char* verdict(const double measured, const double budget) { return measured > budget ? "  OVER" : ""; }
};

} // namespace

Registered::Registered(Budget budget) {
    benchmark::RegisterBenchmark(budget.name.c_str(), measure, budget)->Iterations(1)->UseManualTime();
}

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Trial timed(std::function<void()> work) {
    return [work = std::move(work)] { return secondsOf(work); };
}

} // namespace Bench

int main(int argc, char** argv) {
    setenv("TAMRIX_HOME", Testing::newScratchFolder().c_str(), 1);
    Tamrix::Lib::startup();
    int status = Bench::runProcessTrialIfAsked(argc, argv);
    if (status < 0) {
        benchmark::Initialize(&argc, argv);
        status = benchmark::ReportUnrecognizedArguments(argc, argv) ? 2 : 0;
        if (status == 0) {
            Bench::BudgetTable table;
            benchmark::RunSpecifiedBenchmarks(&table);
        }
    }
    if (HostStandin::isRunning()) {
        HostStandin::shutDown();
    }
    Tamrix::Lib::shutdown();
    return status;
}
