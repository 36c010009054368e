#include "tamrixmax/interactive/interactiverender.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/thread/mainthread.h"
#include "tamrixlib/utility/scoped.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/core/failures.h"
#include "tamrixmax/interactive/referencemanager.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmaxshared/views.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/propertyids.h>
#include <host/bitmap.h>

namespace Tamrix {

namespace {

constexpr int WATCH_INTERVAL_MS = 50;
constexpr int MS_PER_SECOND = 1000;

} // namespace

BitmapInfo describeInteractiveImage(const Pixel size) {
    BitmapInfo image;
    image.SetType(BMM_FLOAT_RGBA_32);
    image.SetFlags(MAP_HAS_ALPHA);
    image.SetAspect(GetCOREInterface()->GetRendApect());
    image.SetWidth(size.x);
    image.SetHeight(size.y);
    return image;
}

InteractiveRender::InteractiveRender(RenderParams& params, Bitmap& output, SharedPtr<Abstract::FbWindow> window)
    : params(params), output(output), window(window), handler(params, &output, window), frameRateTimer(MS_PER_SECOND) {
    output.SetNotify(this);
}

void InteractiveRender::start() {
    startPass();
    watchTimer.set([this] { watch(); });
    watchTimer.start(WATCH_INTERVAL_MS);
}

void InteractiveRender::requestRestart(const Optional<Pixel>& size) {
    if (size) {
        requestedSize = size;
    }
    params.core->stop();
    if (std::exchange(restartQueued, true)) {
        return;
    }
    // Never at once: the host may be in the middle of the edit that has caused this.
    const auto restartIfAlive = [weak = weakFromThis(), renderer = params.renderer] {
        const auto restart = [&] {
            if (const SharedPtr<InteractiveRender> self = weak.lock()) {
                self->restart();
            }
            return true;
        };
        if (!reportingFailure(restart)) {
            renderer->stopInteractive();
        }
    };
    Utils::executeInMainThread(restartIfAlive, Utils::ExecuteMainThread::ALWAYS_QUEUE);
}

void InteractiveRender::finish() {
    watchTimer.stop();
    reportingFailure([this] {
        handler.stopPass();
        return true;
    });
    handler.finish();
}

void InteractiveRender::restart() {
    restartQueued = false;
    handler.stopPass();
    if (handler.isStopRequested()) {
        return;
    }
    const Pixel size = std::exchange(requestedSize, {}).valueOr(params.outputSize);
    if (size != params.outputSize) {
        resizePicture(size);
    }
    window->refresh(true);
    followHost(size);
    startPass();
}

/// The time, the view and the host's own render options are those of this moment.
void InteractiveRender::followHost(const Pixel size) {
    Interface& host = *GetCOREInterface();
    ViewExp& viewport = host.GetActiveViewExp();
    RendParams hostParams;
    host.SetupRendParams(hostParams, &viewport, RENDTYPE_NORMAL);
    params.setHostParams(hostParams);
    params.setFrame(host.GetTime(), size, FrameRendParams());

    INode* camera = nullptr;
    const ViewParams view = Utils::makeViewParams(&viewport, camera);
    params.setView(camera, view);
}

void InteractiveRender::resizePicture(const Pixel size) {
    BitmapInfo image = describeInteractiveImage(size);
    if (!output.Storage()->Allocate(&image, TheManager, BMM_OPEN_W)) {
        throw Exception(u"An image of this size cannot be made.");
    }
    params.core->getFrameBuffer().setSize(size);
}

void InteractiveRender::startPass() {
    const ScopedValue scope(translating, true);
    handler.startPass();
    ++frameCount;
}

/// Notices what nobody announces: a failure on the render thread, and that the scene has got another renderer.
void InteractiveRender::watch() {
    if (translating) {
        return;
    }
    measureFrameRate();
    const bool isSound = reportingFailure([this] {
        if (!handler.isPassRunning()) {
            handler.stopPass();
        }
        return true;
    });
    if (!isSound || handler.isStopRequested() || TamrixMax::getActive() != params.renderer) {
        params.renderer->stopInteractive();
    }
}

void InteractiveRender::measureFrameRate() {
    if (frameRateTimer.check()) {
        const std::int64_t frames = frameCount - std::exchange(measuredFrameCount, frameCount);
        framesPerSecond = int(std::lround(double(frames) * MS_PER_SECOND / double(frameRateTimer.getElapsed())));
        frameRateTimer.reset();
        if (params.settings->getBool(Prop::INTERACTIVE_MEASURE_FPS)) {
            MaxEnvironment::get().getLogger().log(LogLevel::INFO, u"Interactive rendering: " + toStr(framesPerSecond) +
                                                                      u" frames per second");
        }
    }
}

} // namespace Tamrix
