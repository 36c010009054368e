#pragma once

#include <engine/fbwindow.h>
#include <engine/framebuffer.h>

namespace Tamrix {

/// Turns the engine's updates, which come on its own threads, into refreshes of a window on the main thread.
/// The window takes these callbacks out of the frame buffer before it goes.
class MaxFbCallbacks final : public IFrameBufferCallbacks {
public:
    explicit MaxFbCallbacks(Abstract::FbWindow& owner) : owner(owner) {}

    void onUpdate() override;

private:
    Abstract::FbWindow& owner;
};

} // namespace Tamrix
