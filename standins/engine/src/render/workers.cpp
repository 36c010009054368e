#include "standins/engine/src/render/workers.h"

#include "tamrixlib/thread/scheduler.h"

#include <algorithm>

namespace Tamrix::Engine {
namespace {

class Lane final : public Task {
public:
    explicit Lane(Function<void()> work) : work(std::move(work)) {}

    SharedPtr<Task> run() override {
        work();
        return {};
    }

private:
    const Function<void()> work;
};

int resolveThreadCount(const int wanted, const int available) {
    return std::clamp(wanted > 0 ? wanted : available + wanted, 1, available);
}

} // namespace

Workers::Workers(Scheduler& scheduler, const int count, const std::atomic<ResultState>& state)
    : scheduler(scheduler),
      threadCount(resolveThreadCount(count, scheduler.parallelWorkerThreadsCount())),
      state(state) {}

bool Workers::forEach(const std::int64_t count, const int grain, const Function<void(std::int64_t)>& body) const {
    std::atomic<std::int64_t> next = 0;
    std::atomic<bool> failed = false;
    std::exception_ptr failure;

    const Function<void()> work = [&] {
        try {
            for (std::int64_t first = 0; !failed && !isStopping() && (first = next.fetch_add(grain)) < count;) {
                for (std::int64_t index = first; index < std::min(first + grain, count); ++index) {
                    body(index);
                }
                Scheduler::yieldToHigherTasksPriority();
            }
        } catch (...) {
            if (!failed.exchange(true)) {
                failure = std::current_exception();
            }
        }
    };

    // All lanes exist before the first starts, so that running out of memory cannot leave one with a dead stack frame.
    Stack<SharedPtr<Task>> lanes(int(std::min<std::int64_t>(threadCount, (count + grain - 1) / grain)));
    std::ranges::generate(lanes, [&] { return makeShared<Lane>(work); });
    for (const SharedPtr<Task>& lane : lanes) {
        scheduler.submit(lane, TaskPriority::LOW);
    }
    for (const SharedPtr<Task>& lane : lanes) {
        lane->wait();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return !isStopping();
}

} // namespace Tamrix::Engine
