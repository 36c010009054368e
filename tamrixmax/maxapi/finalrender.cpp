// The host's three calls for a final render or a material preview. No exception may leave them.

#include "tamrixlib/common/exception.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/core/failures.h"
#include "tamrixmax/core/preflight.h"
#include "tamrixmax/core/renderhandler.h"
#include "tamrixmax/maxapi/tamrixmax.h"

#include <engine/core.h>
#include <engine/library.h>
#include <engine/scene.h>
#include <host/bitmap.h>
#include <windows/priorityclass.h>

namespace Tamrix {
namespace {

/// Shows the progress through the host's callback while it lives.
class ProgressScope : public Noncopyable {
public:
    explicit ProgressScope(RendProgressCallback* progress) { logger.setProgressCallback(progress); }
    ~ProgressScope() { logger.setProgressCallback(nullptr); }

private:
    MaxLogger& logger = MaxEnvironment::get().getLogger();
};

} // namespace

int TamrixMax::Open(INode* scene, INode* viewNode, ViewParams* view, RendParams& hostParams, HWND,
                    DefaultLight* defaultLights, const int numDefaultLights, RendProgressCallback*) {
    return reportingFailure([&] {
        const bool preview = hostParams.inMtlEdit;
        if (!preview) {
            stopInteractive();
            if (activeHandler) {
                throw Exception(u"Another render is running.");
            }
            MaxEnvironment::get().getLogger().forgetReports();
            Library::getErrorWindow().clear();
            overridesOfPicture.clear();
            checkRenderSetup(*settings);
        }

        auto params = makeAuto<RenderParams>();
        params->renderer = this;
        params->core = preview ? previewCore.get() : mainCore.get();
        params->settings = preview ? previewSettings.get() : settings.get();
        params->sceneRoot = scene;
        params->setHostParams(hostParams);
        params->exportOnly = !preview && exportingSceneOnly;
        params->setView(viewNode, view ? *view : ViewParams());
        params->defaultLights.pushAll(ArrayView<const DefaultLight>(defaultLights, numDefaultLights));
        openRenders.push(std::move(params));
        return true;
    });
}

int TamrixMax::Render(const TimeValue t, Bitmap* target, FrameRendParams& frame, HWND, RendProgressCallback* progress,
                      ViewParams* view) {
    return reportingFailure([&] {
        TAMRIX_CHECK(!openRenders.isEmpty());
        RenderParams& params = *openRenders.back();
        params.setFrame(t, target ? Pixel(target->Width(), target->Height()) : params.fullSize, frame);
        if (view) {
            params.setView(params.cameraNode, *view);
        }
        return params.inMtlEdit ? renderPreview(params, target) : renderFrame(params, target, progress);
    });
}

bool TamrixMax::renderPreview(RenderParams& params, Bitmap* target) {
    if (activeHandler && settings->getBool(Prop::INTERACTIVE) && !settings->getBool(Prop::INTERACTIVE_MTL_EDITOR)) {
        return true;
    }
    previewSettings->applyPreviewSettings(*settings);
    return RenderHandler(params, target, nullptr).run();
}

bool TamrixMax::renderFrame(RenderParams& params, Bitmap* target, RendProgressCallback* progress) {
    if (GetCOREInterface()->IsNetServer()) {
        // A render server is often somebody's workstation.
        SetPriorityClass(GetCurrentProcess(), BELOW_NORMAL_PRIORITY_CLASS);
    }
    const bool isShown = !isDrSlave() && settings->getString(Prop::SCENE_EXPORT_PATH).isEmpty();
    if (isShown) {
        updateFbWindow(VfbType(settings->getInt(Prop::VFB_TYPE)));
    }
    const ProgressScope showProgress(progress);
    return RenderHandler(params, target, isShown ? fbWindow : nullptr).run();
}

void TamrixMax::Close(HWND, RendProgressCallback*) {
    if (openRenders.isEmpty()) {
        return;
    }
    reportingFailure([this] {
        const AutoPtr<RenderParams> params = std::move(openRenders.back());
        openRenders.pop();
        params->core->getScene().clear();
        if (!params->inMtlEdit) {
            overridesOfPicture = settings->getOverrides();
        }
        params->settings->clearOverrides();
        params->settings->setRenderTime({});
        return true;
    });
}

} // namespace Tamrix
