#include "tamrixmax/fbwindows/maxfbcallbacks.h"

#include "tamrixlib/thread/mainthread.h"

namespace Tamrix {

MaxFbCallbacks::MaxFbCallbacks(Abstract::FbWindow& owner) : owner(owner) {
    restTimer.set([this] { refresh(); });
}

void MaxFbCallbacks::onUpdate() {
    if (refreshPending.exchange(true)) {
        return;
    }
    // Only a weak pointer is taken here: the last strong one must not go on an engine thread.
    Utils::executeInMainThread([weak = weakFromThis()] {
        if (const SharedPtr<MaxFbCallbacks> self = weak.lock()) {
            self->refreshWhenRested();
        }
    });
}

void MaxFbCallbacks::refreshWhenRested() {
    if (const std::int64_t rest = lastRefreshMs - sinceLastRefresh.getElapsed(); rest > 0) {
        restTimer.scheduleDelayed(rest);
    } else {
        refresh();
    }
}

void MaxFbCallbacks::refresh() {
    refreshPending = false;
    const Timer duration;
    owner.refresh(false);
    lastRefreshMs = duration.getElapsed();
    sinceLastRefresh.reset();
}

} // namespace Tamrix
