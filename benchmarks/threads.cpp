// How much a render gains from more threads, against what the machine has to give.

#include "benchmarks/budget.h"
#include "benchmarks/session.h"
#include "tests/support/common/folders.h"

#include <engine/propertyids.h>

#include <benchmark/benchmark.h>
#include <thread>

namespace Bench {

namespace {

constexpr int THREAD_COUNT = 8;
constexpr double SHARE_OF_SPEED_UP = 0.8;
constexpr int ARITHMETIC_STEPS = 400000000;

double secondsOfArithmetic(const int threadCount) {
    return secondsOf([threadCount] {
        std::vector<std::jthread> threads;
        for (int i = 0; i < threadCount; ++i) {
            threads.emplace_back([threadCount] {
                double sum = 0.0;
                for (int step = 0; step < ARITHMETIC_STEPS / threadCount; ++step) {
                    sum += std::sqrt(double(step));
                }
                benchmark::DoNotOptimize(sum);
            });
        }
    });
}

double secondsToRender(Session& session, const int threadCount) {
    session.settings().set(Tamrix::Prop::NUM_THREADS, threadCount);
    return session.secondsToRender();
}

/// The floor is the time on one thread, sped up as much as a plain arithmetic loop is.
Trials prepare() {
    const auto session = std::make_shared<Session>(1920, 1080);
    session->load(Testing::sourceFolder() + "/examples/studio.ms");
    const auto floor = [session] {
        const double speedUp = secondsOfArithmetic(1) / secondsOfArithmetic(THREAD_COUNT);
        return secondsToRender(*session, 1) / speedUp;
    };
    return {[session] { return secondsToRender(*session, THREAD_COUNT); }, floor};
}

const Registered BUDGET = Budget{"example scene: 8 threads against 1", 1.0 / SHARE_OF_SPEED_UP, prepare, 2};

} // namespace

} // namespace Bench
