// How the renderer starts, restarts and ends an interactive render.

#include "tamrixlib/common/check.h"
#include "tamrixlib/common/exception.h"
#include "tamrixmax/core/failures.h"
#include "tamrixmax/fbwindows/dockedfbwindow.h"
#include "tamrixmax/interactive/interactiverender.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmaxshared/views.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <host/viewport.h>

namespace Tamrix {

void TamrixMax::restartInteractive(const VfbType kind) {
    TAMRIX_CHECK(kind == VfbType::WX || kind == VfbType::DOCKED);
    stopActiveRender();
    if (TamrixMax* const renderer = getActive()) {
        renderer->startInteractiveInViewport(kind == VfbType::DOCKED);
    }
}

bool TamrixMax::startInteractiveInViewport(const bool docked) {
    if (activeHandler) {
        return false;
    }
    Interface& host = *GetCOREInterface();
    host.CommitRenderDialogParameters();
    settings->set(Prop::INTERACTIVE_DOCKED_VFB, docked);

    ViewExp& viewport = host.GetActiveViewExp();
    INode* camera = nullptr;
    ViewParams view = Utils::makeViewParams(&viewport, camera);
    RendParams hostParams;
    host.SetupRendParams(hostParams, &viewport, RENDTYPE_NORMAL);
    const Pixel size = getInteractiveResolution();
    hostParams.width = size.x;
    hostParams.height = size.y;
    return startInteractive(host.GetRootNode(), host.GetTime(), view, hostParams, FrameRendParams());
}

bool TamrixMax::startInteractive(INode* const scene, const TimeValue t, ViewParams& view, RendParams& hostParams,
                                 const FrameRendParams& frame) {
    INode* const camera = GetCOREInterface()->GetActiveViewExp().GetViewCamera();
    if (activeHandler || !Open(scene, camera, &view, hostParams, nullptr, nullptr, 0, nullptr)) {
        return false;
    }
    const bool started = reportingFailure([&] {
        settings->set(Prop::INTERACTIVE, true);
        RenderParams& params = *openRenders.back();
        params.setFrame(t, params.fullSize, frame);

        BitmapInfo image = describeInteractiveImage(params.outputSize);
        interactiveImage.reset(TheManager->Create(&image));
        if (!interactiveImage) {
            throw Exception(u"An image of this size cannot be made.");
        }
        updateFbWindow(VfbType(settings->getInt(Prop::VFB_TYPE)));
        interactiveRender = makeShared<InteractiveRender>(params, *interactiveImage, fbWindow);
        interactiveRender->start();
        return true;
    });
    if (!started) {
        closeInteractive();
    }
    return started;
}

void TamrixMax::stopInteractive() {
    if (interactiveRender && interactiveRender->isTranslating()) {
        activeHandler->requestStop();
    } else if (interactiveRender) {
        // When the scene has got another renderer, the render holds the last reference to this one.
        const TargetLock untilClosed(this);
        closeInteractive();
    }
}

void TamrixMax::closeInteractive() {
    if (const SharedPtr<InteractiveRender> ending = std::exchange(interactiveRender, {})) {
        ending->finish();
    }
    Close(nullptr, nullptr);
    settings->set(Prop::INTERACTIVE, false);
}

void TamrixMax::refreshVfbInMainThread(const Optional<Pixel>& size) {
    if (const TamrixMax* const renderer = getActive(); renderer && renderer->interactiveRender) {
        renderer->fbWindow->settingsChanged();
        renderer->interactiveRender->requestRestart(size);
    }
}

Pixel TamrixMax::getInteractiveResolution() const {
    constexpr Pixel SIZE_WITHOUT_PICTURE(640, 480);
    if (const Pixel view = DockedFbWindow::getViewSize();
        settings->getBool(Prop::INTERACTIVE_DOCKED_VFB) && view.x > 0 && view.y > 0) {
        return Utils::fitToRenderAspect(view);
    }
    const Pixel shown = mainCore->getFrameBuffer().getSize();
    return shown.x > 0 && shown.y > 0 ? shown : SIZE_WITHOUT_PICTURE;
}

} // namespace Tamrix
