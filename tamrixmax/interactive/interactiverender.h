#pragma once

#include "tamrixlib/utility/timer.h"
#include "tamrixmax/core/renderhandler.h"

#include <host/bitmap.h>

namespace Tamrix {

/// A render that goes on while the user works, and starts over with each change of the scene. Unlike a final render it
/// has no loop of its own: the host's message loop drives it. For the main thread.
class InteractiveRender : public Noncopyable, public EnableSharedFromThis<InteractiveRender>, private BitmapNotify {
public:
    /// The parameters and the bitmap must outlive it.
    InteractiveRender(RenderParams& params, Bitmap& output, SharedPtr<Abstract::FbWindow> window);
    ~InteractiveRender() override { output.SetNotify(nullptr); }

    /// Translates the scene and returns once the engine is rendering.
    void start();

    /// Has the engine stop now, and start over from the message queue. The last size that is given counts.
    void requestRestart(const Optional<Pixel>& size);
    bool isRestartQueued() const { return restartQueued; }

    /// While this holds it must not be destroyed.
    bool isTranslating() const { return translating; }
    /// Stops the engine and leaves its picture in the window.
    void finish();

    /// How often the engine has been started.
    std::int64_t getFrameCount() const { return frameCount; }
    int getFramesPerSecond() const { return framesPerSecond; }

private:
    int Changed(ULONG) override { return TRUE; }
    /// A render that never ends by itself must not go on unseen.
    void VFBClosed() override { handler.requestStop(); }

    void restart();
    void followHost(Pixel size);
    void resizePicture(Pixel size);
    void startPass();
    void watch();
    void measureFrameRate();

    RenderParams& params;
    Bitmap& output;
    SharedPtr<Abstract::FbWindow> window;
    RenderHandler handler;

    bool restartQueued = false;
    Optional<Pixel> requestedSize;
    bool translating = false;

    std::int64_t frameCount = 0;
    std::int64_t measuredFrameCount = 0;
    int framesPerSecond = 0;
    Timer frameRateTimer;
    RepeatedCallback watchTimer;
};

/// The description of the bitmap that receives an interactive render.
BitmapInfo describeInteractiveImage(Pixel size);

} // namespace Tamrix
