#pragma once

#include "tamrixlib/common/object.h"

#include <engine/api.h>

namespace Tamrix {

class IDrMaster;
class IFrameBuffer;
class IWxVfb;
class IScene;
class Scheduler;
class Statistics;

namespace Abstract {
class Settings;
}

/// How a render ended.
enum class ResultState {
    /// Still going, or ended at one of its limits.
    OK = 0,
    /// Ended early; the picture is wanted.
    STOPPED = 1,
    /// Aborted, or failed.
    UNFINISHED = 2,
};

enum class RenderStart { AFRESH, RESUME };

/// An engine instance: a scene, a frame buffer and the path tracer between them. A render goes like this:
///
///     core.beginRender();
///     // ... fill or edit the scene, set up the frame buffer ...
///     core.applySettings();
///     core.render();      // on any thread
///     core.endRender();
///
/// An interactive render stops, waits for `render` to return and starts over from `beginRender`. The scene stays, and
/// only what has been edited is prepared again.
class TAMRIXCORE_API ICore : public Polymorphic {
public:
    virtual Abstract::Settings& getSettings() = 0;
    virtual Statistics& getStatistics() = 0;
    virtual IScene& getScene() = 0;
    virtual IFrameBuffer& getFrameBuffer() = 0;
    /// The engine's own window of the frame buffer. For the main thread.
    virtual IWxVfb& getVfb() = 0;

    /// The workers that render, which are also there for filling the scene.
    virtual Scheduler& getScheduler() = 0;
    /// Of this instance's distributed renders.
    virtual IDrMaster& getDrMaster() = 0;

    /// Forgets earlier stop requests, restarts the statistics and applies the settings. The old picture stays until
    /// the first pass replaces it; a resumed render adds to it instead. With `render.startAfresh` off every render
    /// resumes.
    virtual void beginRender(RenderStart start = RenderStart::AFRESH) = 0;

    /// Reads the settings again, for when filling the scene has changed some. Not while `render` runs.
    virtual void applySettings() = 0;

    /// Renders passes until a limit is reached or it is told to stop. Meanwhile nobody may change the scene or the
    /// layout of the frame buffer. An exception thrown by a map or a shader ends the render and comes out here.
    virtual void render() = 0;

    virtual void endRender() = 0;

    // These are safe on any thread at any time, and do not wait. A request holds until the next `beginRender`.

    virtual ResultState getResultState() const = 0;
    /// Whether maps are being evaluated or are about to be: from `beginRender` until `render` returns. A stop that
    /// comes before `render` ends it at once.
    virtual bool isRendering() const = 0;
    virtual void stop() = 0;
    virtual void abort() = 0;

    /// Reads exposure and tone mapping from the settings again.
    virtual void reapplyPostprocessing() = 0;
};

} // namespace Tamrix
