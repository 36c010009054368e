#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/image/bucket.h"
#include "tamrixlib/thread/standbythread.h"
#include "tamrixlib/utility/callbacks.h"
#include "tamrixmax/core/renderparams.h"

#include <engine/fbwindow.h>
#include <host/references.h>

#include <exception>

struct NotifyInfo;

namespace Tamrix {

class Autosave;
class ReferenceManager;
class RenderElementsHandler;
class SceneParser;

/// Runs the render of one frame. A pass translates what the engine does not have yet, on the main thread, and then
/// lets the engine render on the render thread. A final render is one pass; an interactive one starts another after
/// every change. All functions are for the main thread.
class RenderHandler : public Noncopyable {
public:
    /// The parameters must outlive it. The bitmap may be null, and so may the window of a render that is not shown.
    RenderHandler(RenderParams& params, Bitmap* output, SharedPtr<Abstract::FbWindow> window);
    /// Ends the render, however far it has come, and lets go of the host's objects.
    ~RenderHandler();

    /// Renders to the end while the host stays alive, and delivers the pictures. False when it was aborted.
    bool run();

    /// Returns once the engine is rendering. Meanwhile timers refresh the window and show the progress.
    void startPass();
    bool isPassRunning() const { return renderThread.isRunning(); }
    /// Waits for the engine to stop, and throws what it has thrown.
    void stopPass();
    /// The same, but a failure is kept for `stopPass`.
    void haltPass();

    /// Asks for the end of the whole render, keeping the picture.
    void requestStop();
    bool isStopRequested() const { return stopRequested; }

    /// After the last pass: hands out the pictures. False when the render was aborted.
    bool finish();

    RenderParams& getParams() const { return params; }
    ReferenceManager& getReferenceManager() const { return *references; }

private:
    struct ReleaseReferences {
        void operator()(ReferenceManager* manager) const;
    };

    void prepareFrameBuffer();
    Bucket getRenderRegion() const;
    void waitForPass();
    void joinEngine();
    /// Writes the translated scene to the export path for the standalone renderer, and reports what went wrong.
    void exportScene(const String& path);
    void refreshWindow();
    void showProgress() const;
    static void onSceneClosing(void* self, NotifyInfo*);
    static void onNodeDeleted(void* self, NotifyInfo* info);

    // From the host's scene to the engine's.
    void prepareSettings();
    void translate();
    void referenceScene();
    ExcludedNodes translateCamera();
    void translateChanges(const ExcludedNodes& selection);
    void reportMissingAssets() const;

    RenderParams& params;
    ICore& core;
    Bitmap* output;
    SharedPtr<Abstract::FbWindow> window;

    AutoPtr<RenderElementsHandler> elements;
    AutoPtr<Autosave> autosave;
    std::unique_ptr<ReferenceManager, ReleaseReferences> references;
    AutoPtr<SceneParser> parser;
    /// Those that a final render still shows, though they have left the scene.
    Stack<TargetLock> deletedNodes;

    RepeatedCallback progressTimer;
    DelayedCallback refreshTimer;
    bool stopRequested = false;
    std::exception_ptr engineFailure;
    StandbyThread renderThread;
};

} // namespace Tamrix
