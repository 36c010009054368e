#include "tamrixlib/thread/semaphore.h"

#include "tamrixlib/common/exception.h"

#include <wx/thread.h>

namespace Tamrix {

struct Semaphore::State : Object {
    State(const int initialCount, const int maxCount) : semaphore(initialCount, maxCount) {}

    wxSemaphore semaphore;
};

Semaphore::Semaphore(const int initialCount, const int maxCount) {
    if (initialCount < 0 || maxCount < initialCount) {
        throw Exception("Invalid initial arguments to Tamrix::Semaphore.");
    }
    state = makeAuto<State>(initialCount, maxCount);
    if (!state->semaphore.IsOk()) {
        throw Exception("Creation of Tamrix::Semaphore failed.");
    }
}

Semaphore::Semaphore(Semaphore&&) noexcept = default;
Semaphore& Semaphore::operator=(Semaphore&&) noexcept = default;
Semaphore::~Semaphore() = default;

bool Semaphore::passOrWait(const std::int64_t milliseconds) {
    const auto limit = static_cast<std::uint32_t>(milliseconds);
    return (limit == 0 ? state->semaphore.Wait() : state->semaphore.WaitTimeout(limit)) == wxSEMA_NO_ERROR;
}

bool Semaphore::tryPass() {
    return state->semaphore.TryWait() == wxSEMA_NO_ERROR;
}

bool Semaphore::signal() {
    return state->semaphore.Post() == wxSEMA_NO_ERROR;
}

} // namespace Tamrix
