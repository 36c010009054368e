#pragma once

#include "tamrixlib/utility/callbacks.h"
#include "tamrixlib/utility/timer.h"

#include <engine/fbwindow.h>
#include <engine/framebuffer.h>

#include <atomic>

namespace Tamrix {

/// Turns the engine's updates, which come on its own threads, into refreshes of a window on the main thread. However
/// fast they come and however large the picture is, the refreshes leave half of that thread's time to the user.
/// The window takes these callbacks out of the frame buffer before it goes.
class MaxFbCallbacks final : public IFrameBufferCallbacks, public EnableSharedFromThis<MaxFbCallbacks> {
public:
    explicit MaxFbCallbacks(Abstract::FbWindow& owner);

    void onUpdate() override;

private:
    void refreshWhenRested();
    void refresh();

    Abstract::FbWindow& owner;
    /// One refresh serves all updates that come before it begins.
    std::atomic<bool> refreshPending = false;

    std::int64_t lastRefreshMs = 0;
    Timer sinceLastRefresh;
    DelayedCallback restTimer;
};

} // namespace Tamrix
