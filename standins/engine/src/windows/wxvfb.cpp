#include "standins/engine/src/windows/wxvfb.h"

#include "standins/engine/src/windows/vfbframe.h"
#include "tamrixlib/utility/timer.h"
#include "tamrixlibwx/bitmapconverter.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/tamrixlibwx.h"
#include "tamrixlibwx/windowlookup.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/lightmixsetup.h>
#include <engine/lister.h>
#include <engine/settings.h>

#include <wx/image.h>

#include <istream>
#include <ostream>

namespace Tamrix {

std::wostream& operator<<(std::wostream& stream, const VfbTabState& state) {
    return stream << state.toolBar << L' ' << state.statusLine << L' ' << state.sidePanel << L' ' << state.page;
}

std::wistream& operator>>(std::wistream& stream, VfbTabState& state) {
    VfbTabState read;
    stream >> read.toolBar >> read.statusLine >> read.sidePanel >> read.page;
    const auto isFlag = [](const int value) { return value == 0 || value == 1; };
    if (!stream || !isFlag(read.toolBar) || !isFlag(read.statusLine) || !isFlag(read.sidePanel) || read.page < 0) {
        stream.setstate(std::ios::failbit);
    } else {
        state = read;
    }
    return stream;
}

namespace Engine {
namespace {

/// The legacy pace's shortest interval, so that a setting of 0 does not keep the message loop busy.
constexpr int MIN_PACE_MS = 10;
constexpr Flags<ImageFlag> AS_SHOWN = {ImageFlag::DISPLAY, ImageFlag::RENDER_STAMP};

} // namespace

WxVfbImpl::WxVfbImpl(ICore& core, Abstract::Settings& settings, IFrameBuffer& frameBuffer, const Statistics& statistics)
    : core(core), settings(settings), frameBuffer(frameBuffer), statistics(statistics) {}

WxVfbImpl::~WxVfbImpl() {
    delete frame;
}

VfbFrame* WxVfbImpl::ensureFrame() {
    if (!frame && LibWx::canShowWindows()) {
        frame = new VfbFrame(*this);
        frame->showTools();
        frame->showLocks();
        frame->showHistory();
        frame->layOut(getPictureSize());
        armPaceTimer();
    }
    return frame;
}

void WxVfbImpl::setVisibility(const int mode) {
    visible = mode != HIDDEN;
    if (!visible) {
        if (frame) {
            frame->Hide();
        }
        return;
    }
    if (VfbFrame* const window = ensureFrame()) {
        window->showChannels();
        window->layOut(getPictureSize());
        window->Show();
        if (mode == ON_REQUEST) {
            window->Raise();
        }
        armPaceTimer();
        refresh(false);
    }
}

void WxVfbImpl::applySize() {
    // The picture fits itself into the area that the user has given the window.
    refresh(false);
}

void WxVfbImpl::setDisplayedChannel(const int channel) {
    if (frameBuffer.setDisplayedChannel(channel) && frame) {
        frame->selectChannel(channel);
        refresh(false);
    }
}

void WxVfbImpl::setTabState(const VfbTabState& state) {
    tabState = state;
    if (frame) {
        frame->layOut(getPictureSize());
    }
}

void WxVfbImpl::refresh(const bool immediate) {
    const Timer duration;
    if (frame) {
        if (!frame->showsCurrentChannels()) {
            frame->showChannels();
        }
        frame->SetTitle(Wx::toWx(getTitle()));
        frame->showStatus(getStatusText(), describePicture());
        frame->showPicture(makePicture(), immediate);
    }
    lastRefreshMs = duration.getElapsed();
}

void WxVfbImpl::armPaceTimer() {
    if (frame) {
        const int interval = std::max(MIN_PACE_MS, int(settings.getInt(Prop::LEGACY_VFB_UPDATE_INTERVAL)));
        frame->startPaceTimer(interval);
    }
}

void WxVfbImpl::paceRefresh() {
    if (visible && core.isRendering()) {
        refresh(false);
    }
    armPaceTimer();
}

void WxVfbImpl::setLockedControls(const String& explanation, const int enabled) {
    // The renderer tells at the start of every pass. Wrapping the same text again would cost the main thread more
    // than the rest of an interactive restart.
    const bool relabel = explanation != lockExplanation;
    lockExplanation = explanation;
    enabledControls = enabled;
    if (frame) {
        frame->showLocks(relabel);
        if (relabel) {
            frame->Layout();
        }
    }
}

SharedPtr<Abstract::VfbCallbacks> WxVfbImpl::setCallbacks(SharedPtr<Abstract::VfbCallbacks> newCallbacks) {
    return std::exchange(callbacks, std::move(newCallbacks));
}

void WxVfbImpl::setLightMixSetupSource(Function<SharedPtr<ILightMixSetup>()> source) {
    lightMixSource = std::move(source);
    if (frame) {
        frame->showTools();
    }
}

void WxVfbImpl::setListerSource(Function<SharedPtr<ILister>()> source) {
    listerSource = std::move(source);
    if (frame) {
        frame->showTools();
    }
}

WindowHandle WxVfbImpl::getWindow() const {
    return frame ? Wx::getWindowNativeHandle(frame) : WindowHandle();
}

} // namespace Engine

namespace Engine {

String WxVfbImpl::getStatusText() const {
    return settings.getString(Prop::VFB_STATUS);
}

String WxVfbImpl::getChannelName(const int channel) const {
    if (channel == BEAUTY_CHANNEL) {
        return u"RGB";
    }
    if (channel == ALPHA_CHANNEL) {
        return u"Alpha";
    }
    return channel < frameBuffer.getChannelCount() ? frameBuffer.getChannelName(channel) : String();
}

Pixel WxVfbImpl::getPictureSize() const {
    return frameBuffer.getSize();
}

wxBitmap WxVfbImpl::makePicture() const {
    const Pixel size = frameBuffer.getSize();
    if (size.x <= 0 || size.y <= 0) {
        return {};
    }
    const BitmapImpl<Rgb, 0> image = frameBuffer.getImage(frameBuffer.getDisplayedChannel(), AS_SHOWN);
    wxImage shown(image.width(), image.height(), false);
    unsigned char* const bytes = shown.GetData();
    for (int y = 0; y < image.height(); ++y) {
        // The frame buffer's first row is the bottom one.
        unsigned char* row = bytes + std::size_t(image.height() - 1 - y) * image.width() * 3;
        for (int x = 0; x < image.width(); ++x) {
            const RgbBytes pixel = Wx::toRgbBytes(image(x, y));
            *row++ = pixel.red;
            *row++ = pixel.green;
            *row++ = pixel.blue;
        }
    }
    return wxBitmap(shown);
}

void WxVfbImpl::onUserClose() {
    setVisibility(HIDDEN);
    if (const SharedPtr<Abstract::VfbCallbacks> current = callbacks) {
        current->onClose();
    }
}

void WxVfbImpl::onPictureResize(const int width, const int height) {
    if (const SharedPtr<Abstract::VfbCallbacks> current = callbacks) {
        current->onResize(width, height);
    }
}

void WxVfbImpl::reportTabState() const {
    if (const SharedPtr<Abstract::VfbCallbacks> current = callbacks) {
        current->onTabStateChanged(tabState);
    }
}

void WxVfbImpl::editCorrection(const PropertyId id, const Property& value) {
    settings.set(id, value);
    core.reapplyPostprocessing();
    refresh(false);
}

void WxVfbImpl::openLightMixSetup() {
    if (lightMixSource) {
        if (const SharedPtr<ILightMixSetup> setup = lightMixSource()) {
            launchLightMixSetupDialog(setup, getWindow());
        }
    }
}

void WxVfbImpl::openLister() {
    if (listerSource) {
        if (const SharedPtr<ILister> lister = listerSource()) {
            launchListerDialog(lister, getWindow(), ILister::Tab::LIGHTS);
        }
    }
}

void WxVfbImpl::renderEnded(const ResultState state, Abstract::Logger& logger) {
    // The last passes may have come after the last refresh.
    if (visible) {
        refresh(false);
    }
    if (settings.getBool(Prop::VFB_HISTORY_AUTOSAVE) && !settings.getBool(Prop::INTERACTIVE) &&
        state != ResultState::UNFINISHED) {
        addToHistory(logger);
    }
}

} // namespace Engine
} // namespace Tamrix
