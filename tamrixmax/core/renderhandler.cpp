#include "tamrixmax/core/renderhandler.h"

#include "tamrixlib/common/exception.h"
#include "tamrixmax/core/autosave.h"
#include "tamrixmax/core/elementshandler.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/interactive/referencemanager.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/parsers/nodeparser/sceneparser.h"
#include "tamrixmaxshared/framebuffercopy.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/scene.h>
#include <engine/statistics.h>
#include <host/node.h>
#include <host/notify.h>
#include <windows/display.h>

namespace Tamrix {
namespace {

constexpr int PROGRESS_INTERVAL_MS = 100;

/// The longest that the end of a render goes unnoticed.
constexpr int WAIT_SLICE_MS = 5;

constexpr int SCENE_CLOSING[] = {NOTIFY_SYSTEM_PRE_RESET, NOTIFY_SYSTEM_PRE_NEW, NOTIFY_FILE_PRE_OPEN,
                                 NOTIFY_SYSTEM_SHUTDOWN};

/// However slow the window, it is refreshed at least once in this many of the intervals that the user asked for.
constexpr std::int64_t MOST_INTERVALS_BETWEEN_REFRESHES = 5;
/// Between those bounds, refreshing takes about one part in this many of the time.
constexpr std::int64_t RENDER_TIME_PER_REFRESH_TIME = 50;

/// A window that is slow to refresh is refreshed less often, so that the time goes into rendering.
std::int64_t getRefreshInterval(const Abstract::Settings& settings, const Abstract::FbWindow& window) {
    const std::int64_t wanted = settings.getInt(Prop::VFB_UPDATE_INTERVAL);
    return std::max(wanted, std::min(MOST_INTERVALS_BETWEEN_REFRESHES * wanted,
                                     RENDER_TIME_PER_REFRESH_TIME * window.lastRefreshTime()));
}

/// Keeps the user away from the host's main window.
class HostLock : public Noncopyable {
public:
    HostLock() { EnableWindow(GetCOREInterface()->GetMAXHWnd(), FALSE); }
    ~HostLock() { EnableWindow(GetCOREInterface()->GetMAXHWnd(), TRUE); }
};

} // namespace

void RenderHandler::ReleaseReferences::operator()(ReferenceManager* manager) const {
    manager->release();
}

RenderHandler::RenderHandler(RenderParams& params, Bitmap* output, SharedPtr<Abstract::FbWindow> window)
    : params(params), core(*params.core), output(output), window(std::move(window)) {
    core.getScene().clear();
    params.fullParseNeeded = true;
    prepareSettings();
    prepareFrameBuffer();

    MaxSettings& settings = *params.settings;
    elements = makeAuto<RenderElementsHandler>(params);
    if (settings.getBool(Prop::AUTOSAVE_ENABLE) && !params.interactive) {
        autosave = makeAuto<Autosave>(settings, core.getFrameBuffer());
    }
    references.reset(new ReferenceManager(params, this->window));
    parser = makeAuto<SceneParser>(&core, &params, references.get(), output);

    if (this->window) {
        this->window->renderStarted(output);
        refreshTimer.set([this] { refreshWindow(); });
        refreshTimer.scheduleDelayed(getRefreshInterval(settings, *this->window));
    }
    if (!params.inMtlEdit) {
        progressTimer.set([this] { showProgress(); });
        progressTimer.start(PROGRESS_INTERVAL_MS);
        for (const int code : SCENE_CLOSING) {
            RegisterNotification(onSceneClosing, this, code);
        }
        if (!params.interactive) {
            RegisterNotification(onNodeDeleted, this, NOTIFY_SCENE_PRE_DELETED_NODE);
        }
        params.renderer->activeHandler = this;
        MaxEnvironment::get().setRenderRunning(true);
        params.renderer->updateAllRollouts();
    }
}

RenderHandler::~RenderHandler() {
    core.stop();
    renderThread.waitForThis();
    core.endRender();
    if (!params.inMtlEdit) {
        UnRegisterNotification(onSceneClosing, this);
        UnRegisterNotification(onNodeDeleted, this);
        params.renderer->activeHandler = nullptr;
        MaxEnvironment::get().setRenderRunning(false);
        params.renderer->updateAllRollouts();
    }
}

void RenderHandler::prepareFrameBuffer() {
    IFrameBuffer& frameBuffer = core.getFrameBuffer();
    frameBuffer.setSize(params.outputSize);
    frameBuffer.setRegion(getRenderRegion());
    if (params.settings->getBool(Prop::VFB_CLEAR_BETWEEN_RENDERS) && !params.settings->getBool(Prop::IS_RESUMED)) {
        frameBuffer.clear();
    }
}

Bucket RenderHandler::getRenderRegion() const {
    if (params.renderType != RENDTYPE_REGION) {
        return {};
    }
    const auto [x0, x1, y0, y1] = params.region;
    return {Pixel(x0, params.outputSize.y - y1), Pixel(x1, params.outputSize.y - y0)};
}

bool RenderHandler::run() {
    const AutoPtr<HostLock> lock = params.settings->getBool(Prop::LOCK_HOST) ? makeAuto<HostLock>() : nullptr;
    try {
        startPass();
        waitForPass();
    } catch (...) {
        core.abort();
        finish();
        throw;
    }
    return finish();
}

void RenderHandler::startPass() {
    // What this pass takes into account must not arrive later and look like news.
    params.settings->reportChangesNow();
    core.beginRender(params.settings->getBool(Prop::IS_RESUMED) ? RenderStart::RESUME : RenderStart::AFRESH);
    showProgress();
    translate();
    if (const String exportPath = params.settings->getString(Prop::SCENE_EXPORT_PATH); !exportPath.isEmpty()) {
        exportScene(exportPath);
    }
    if (params.exportOnly) {
        // The scene file is what this render was for.
        return;
    }
    if (params.interactive && references->hasChanges()) {
        elements = makeAuto<RenderElementsHandler>(params);
    }
    references->resetChanges();

    core.applySettings();
    renderThread.invoke([this] {
        try {
            core.render();
        } catch (...) {
            engineFailure = std::current_exception();
        }
    });
    if (params.interactive) {
        // The next edit looks its nodes up; they are sorted while the engine renders, not when the user waits.
        parser->getRegistry().sortIn();
    }
}

void RenderHandler::waitForPass() {
    // A preview is drawn from within the material editor's own message handling, which must not be entered again.
    while (!params.inMtlEdit && isPassRunning()) {
        MaxEnvironment::get().processMessages(true, WAIT_SLICE_MS, core);
        if (autosave && core.getStatistics().getRenderState().phase == RenderPhase::RENDERING) {
            autosave->tick();
        }
    }
    joinEngine();
}

void RenderHandler::stopPass() {
    core.stop();
    joinEngine();
}

void RenderHandler::haltPass() {
    core.stop();
    renderThread.waitForThis();
}

void RenderHandler::joinEngine() {
    renderThread.waitForThis();
    if (engineFailure) {
        std::rethrow_exception(std::exchange(engineFailure, nullptr));
    }
}

void RenderHandler::requestStop() {
    stopRequested = true;
    core.stop();
}

bool RenderHandler::finish() {
    progressTimer.stop();
    refreshTimer.cancel();
    if (params.exportOnly) {
        // Nothing was rendered: there is no picture to save, to keep in the history or to hand to the host.
        core.abort();
        return true;
    }
    const bool isWanted = core.getResultState() != ResultState::UNFINISHED;
    if (isWanted) {
        elements->save();
        if (autosave) {
            autosave->saveAtEnd();
        }
    }

    const IFrameBuffer& frameBuffer = core.getFrameBuffer();
    if (window) {
        window->renderFinished();
    } else if (output && isWanted) {
        Utils::vfbToMax(frameBuffer, BEAUTY_CHANNEL, output, frameBuffer.getRegion(), Utils::VfbCopy::TONE_MAPPING);
    }
    return isWanted;
}

void RenderHandler::refreshWindow() {
    window->refresh(params.settings->getBool(Prop::VFB_IMMEDIATE_REDRAW));
    refreshTimer.scheduleDelayed(getRefreshInterval(*params.settings, *window));
}

void RenderHandler::showProgress() const {
    if (!params.inMtlEdit) {
        MaxEnvironment::get().getLogger().showProgress(core.getStatistics());
    }
}

void RenderHandler::onSceneClosing(void* self, NotifyInfo*) {
    // All other threads must have let go of the host's nodes and maps before this returns.
    auto& handler = *static_cast<RenderHandler*>(self);
    handler.requestStop();
    handler.parser->onSceneClosing();
    handler.renderThread.waitForThis();
    handler.deletedNodes.clear();
}

void RenderHandler::onNodeDeleted(void* self, NotifyInfo* info) {
    auto& handler = *static_cast<RenderHandler*>(self);
    handler.parser->waitForWorkers();
    handler.deletedNodes.emplace(static_cast<INode*>(info->callParam));
}

} // namespace Tamrix
