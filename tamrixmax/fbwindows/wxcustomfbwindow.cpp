#include "tamrixmax/fbwindows/wxcustomfbwindow.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/image/imageformats.h"
#include "tamrixlib/thread/mainthread.h"
#include "tamrixlib/ui/filedialogs.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/fbwindows/hostbitmaps.h"
#include "tamrixmax/fbwindows/resume.h"
#include "tamrixmax/fbwindows/saveall.h"
#include "tamrixmax/imageformats/dummystorageio.h"
#include "tamrixmax/lister/lister.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/renderelements/lightmixsetup.h"
#include "tamrixmaxshared/bitmaps.h"
#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxshared/framebuffercopy.h"
#include "tamrixmaxshared/views.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/propertyids.h>
#include <engine/renderstate.h>
#include <engine/settings.h>
#include <host/bitmap.h>
#include <host/interface.h>
#include <host/log.h>

namespace Tamrix {
namespace {

/// Where the host's own window keeps the engine window's layout.
constexpr int TAB_STATE_KEY = VFB_TAB_STATE;

constexpr Flags<Utils::VfbCopy> AS_SEEN = {Utils::VfbCopy::TONE_MAPPING, Utils::VfbCopy::RENDER_STAMP};

/// A render state held in the window's memory.
const String MEMORY;

/// A setting that a camera imposes locks the controls that would fight it.
struct Lock {
    PropertyId overridden;
    int controls;
    const char16_t* explanation;
};

const Lock CAMERA_LOCKS[] = {
    {Prop::HIGHLIGHT_COMPRESSION, VfbControl::TONE_MAPPING,
     u"Tone mapping controls are disabled, because this render uses physical camera or camera modifier override "
     u"values."},
    {Prop::EXPOSURE_EV, VfbControl::EXPOSURE,
     u"EV spinner is disabled, because this render uses physical camera or camera modifier override value."},
    {Prop::LUT_PATH, VfbControl::LUT,
     u"LUT controls are disabled, because this render uses physical camera or camera modifier override value."},
    {Prop::VIGNETTE_INTENSITY, VfbControl::VIGNETTE,
     u"Vignette controls are disabled, because this render uses camera modifier override values."},
    {Prop::BLOOM_GLARE_ENABLE, VfbControl::BLOOM_GLARE,
     u"Bloom and glare controls are disabled, because this render uses camera modifier override values."},
    {Prop::SHARPENING_AMOUNT, VfbControl::SHARPENING,
     u"Sharpening controls are disabled, because this render uses camera modifier override values."},
};

constexpr int PHOTOGRAPHIC_EXPOSURE = 1;
constexpr int DENOISE_NONE = 0;
constexpr int DENOISE_GATHER = 3;

const Lock& lockOf(const PropertyId id) {
    return *std::ranges::find(CAMERA_LOCKS, id, &Lock::overridden);
}

/// A float bitmap of the frame buffer's size; 16 bits a channel for PNG files, which hold no floats.
WindowHandle hostWindow() {
    return GetCOREInterface()->GetMAXHWnd();
}

} // namespace

LockedControls getLockedControls(const IMaxSettings& settings) {
    Stack<String> explanations;
    int enabled = VfbControl::ALL;
    const auto lock = [&](const Lock& rule, const char16_t* explanation) {
        explanations.push(explanation);
        enabled &= ~rule.controls;
    };
    const auto lockIfOverridden = [&](const PropertyId id) {
        if (settings.isOverridden(id)) {
            lock(lockOf(id), lockOf(id).explanation);
        }
    };
    lockIfOverridden(Prop::HIGHLIGHT_COMPRESSION);
    if (settings.getInt(Prop::EXPOSURE_TYPE) == PHOTOGRAPHIC_EXPOSURE) {
        lock(lockOf(Prop::EXPOSURE_EV), u"EV spinner is disabled because photographic exposure is being used.");
    } else {
        lockIfOverridden(Prop::EXPOSURE_EV);
    }
    lockIfOverridden(Prop::LUT_PATH);
    if (const int mode = settings.getInt(Prop::DENOISE_MODE); mode == DENOISE_NONE || mode == DENOISE_GATHER) {
        explanations.push(settings.getBool(Prop::INTERACTIVE)
                              ? u"Blending denoised image with original via denoising amount is available only in "
                                u"non-interactive rendering mode"
                              : u"To use 'Denoise amount', enable denoising in Scene render tab.");
        enabled &= ~VfbControl::DENOISE_AMOUNT;
    }
    for (const PropertyId id : {Prop::VIGNETTE_INTENSITY, Prop::BLOOM_GLARE_ENABLE, Prop::SHARPENING_AMOUNT}) {
        lockIfOverridden(id);
    }
    return {String::join(explanations, u"\n\n"), enabled};
}

WxCustomFbWindow::WxCustomFbWindow(ICore& core) : core(core), callbacks(makeShared<Callbacks>(*this)) {
    IWxVfb& vfb = core.getVfb();
    vfb.setCallbacks(callbacks);
    vfb.setLightMixSetupSource([]() -> SharedPtr<ILightMixSetup> { return makeShared<MaxLightMixSetup>(); });
    vfb.setListerSource([]() -> SharedPtr<ILister> { return makeShared<Lister>(); });
}

WxCustomFbWindow::~WxCustomFbWindow() {
    IWxVfb& vfb = core.getVfb();
    vfb.setCallbacks(nullptr);
    vfb.setVisibility(IWxVfb::HIDDEN);
    vfb.setLightMixSetupSource({});
    vfb.setListerSource({});
}

void WxCustomFbWindow::renderStarted(::Bitmap* const bitmap) {
    target = bitmap;
    core.getVfb().setVisibility(IWxVfb::FOR_RENDER);
    restoreTabState();
}

void WxCustomFbWindow::renderFinished() {
    if (target && core.getSettings().getBool(Prop::FULL_SHADING) && core.getResultState() != ResultState::UNFINISHED) {
        const IFrameBuffer& frameBuffer = core.getFrameBuffer();
        Utils::vfbToMax(frameBuffer, BEAUTY_CHANNEL, target, frameBuffer.getRegion(), AS_SEEN);
        target->RefreshWindow();
    }
    target = nullptr;
}

bool WxCustomFbWindow::show(const bool visible) {
    core.getVfb().setVisibility(visible ? IWxVfb::ON_REQUEST : IWxVfb::HIDDEN);
    restoreTabState();
    return true;
}

void WxCustomFbWindow::refresh(const bool immediate) {
    core.getVfb().refresh(immediate);
}

std::int64_t WxCustomFbWindow::lastRefreshTime() const {
    const auto* const vfb = dynamic_cast<const WxVfb*>(&core.getVfb());
    return vfb ? vfb->getLastRefreshTime() : 0;
}

void WxCustomFbWindow::settingsChanged() {
    if (const auto* const settings = dynamic_cast<const IMaxSettings*>(&core.getSettings())) {
        const LockedControls locked = getLockedControls(*settings);
        core.getVfb().setLockedControls(locked.explanation, locked.enabled);
    }
}

void WxCustomFbWindow::restoreTabState() {
    const Optional<String> text = MaxEnvironment::get().getDialogState(TAB_STATE_KEY);
    VfbTabState state;
    state.toolBar = 1;
    state.statusLine = 1;
    if (text && fromStr(*text, state)) {
        core.getVfb().setTabState(state);
    }
}

::Bitmap* WxCustomFbWindow::getSourceBitmap() const {
    return target ? target : GetCOREInterface()->GetLastRenderedImage();
}

void WxCustomFbWindow::Callbacks::onClose() {
    const Abstract::Settings& settings = owner.core.getSettings();
    if (settings.getBool(Prop::INTERACTIVE) || settings.getBool(Prop::IS_BAKING)) {
        TamrixMax::stopActiveRender();
    }
}

void WxCustomFbWindow::Callbacks::onTabStateChanged(const VfbTabState& state) {
    MaxEnvironment& environment = MaxEnvironment::get();
    environment.setDialogState(TAB_STATE_KEY, toStr(state));
    environment.saveSystemSettings();
}

void WxCustomFbWindow::Callbacks::onResize(const int width, const int height) {
    if (!owner.core.getSettings().getBool(Prop::INTERACTIVE)) {
        return;
    }
    const Pixel fitted = Utils::fitToRenderAspect(Pixel(width, height));
    if (fitted == owner.core.getFrameBuffer().getSize()) {
        return;
    }
    if (MaxEnvironment::get().isRenderRunning()) {
        TamrixMax::refreshVfbInMainThread(fitted);
    }
    owner.core.getVfb().applySize();
}

void WxCustomFbWindow::Callbacks::onRenderButton(const int kind) {
    switch (kind) {
    case 0:
        Utils::executeInMainThread(
            [] {
                Interface& host = *GetCOREInterface();
                host.QuickRender(host.GetTime());
            },
            {Utils::ExecuteMainThread::ALWAYS_QUEUE, Utils::ExecuteMainThread::ALLOW_NESTING});
        break;
    case 1:
        TamrixMax::restartInteractive(VfbType::WX);
        break;
    case 2:
        TamrixMax::stopActiveRender();
        queueResume(MEMORY);
        break;
    case 3: {
        TamrixMax::stopActiveRender();
        const Io::Path file =
            Utils::filenameOpenDlg(hostWindow(), u"Select file", getTamrixExrFileDialogFilter(), Io::Path());
        if (!file.isEmpty()) {
            queueResume(file.nativeStr());
        }
        break;
    }
    default:
        TAMRIX_CHECK(false);
    }
}

void WxCustomFbWindow::Callbacks::onStop(const bool graceful) {
    if (!MaxEnvironment::get().isRenderRunning()) {
        return;
    }
    if (owner.core.getSettings().getBool(Prop::INTERACTIVE)) {
        TamrixMax::stopActiveRender();
    } else if (graceful) {
        owner.core.stop();
    } else {
        owner.core.abort();
    }
}

void WxCustomFbWindow::Callbacks::onResumeFromFile(const Io::Path& file) {
    if (file.isEmpty() || MaxEnvironment::get().isRenderRunning()) {
        return;
    }
    // The whole picture is resumed.
    owner.core.getFrameBuffer().setRegion({});
    queueResume(file.nativeStr());
}

void WxCustomFbWindow::Callbacks::onCopyToMax(const int channel) {
    showCopyInHost(owner.core.getFrameBuffer(), channel, AS_SEEN, owner.target);
}

void WxCustomFbWindow::Callbacks::onSaveChannel(const IFrameBuffer& frameBuffer, const int channel) {
    BitmapInfo info;
    if (!TheManager->SelectFileOutput(&info, hostWindow())) {
        return;
    }
    const OwnedBitmap bitmap = createOutputBitmap(info, frameBuffer);
    if (!bitmap) {
        return;
    }
    Utils::vfbToMax(frameBuffer, channel, bitmap.get(), {Pixel::ZERO, frameBuffer.getSize()}, AS_SEEN);
    if (channel == BEAUTY_CHANNEL) {
        DummyStorageIo::copyToBitmap(owner.getSourceBitmap(), bitmap.get(), &info);
    }
    if (bitmap->OpenOutput(&info) == BMMRES_SUCCESS) {
        bitmap->Write(&info, BMM_SINGLEFRAME);
        bitmap->Close(&info);
    }
}

void WxCustomFbWindow::Callbacks::onSaveAll() {
    BitmapInfo info;
    if (TheManager->SelectFileOutput(&info, hostWindow())) {
        saveAllVfbElements(owner.core.getFrameBuffer(), owner.getSourceBitmap(), info);
    }
}

void WxCustomFbWindow::Callbacks::onSaveRenderState() {
    const Io::Path file = Utils::filenameSaveDlg(hostWindow(), u"Save as", getTamrixExrFileDialogFilter(),
                                                 FileSelect::OVERWRITE_PROMPT, Io::Path());
    // Nothing else tells the user when the state could not be written.
    if (!file.isEmpty() && !saveRenderState(owner.core.getFrameBuffer(), file)) {
        GetCOREInterface()->Log()->LogEntry(
            SYSLOG_ERROR, DISPLAY_DIALOG, u"Tamrix",
            (u"The render state could not be saved to " + file.shownStr() + u".").cStr());
    }
}

} // namespace Tamrix
