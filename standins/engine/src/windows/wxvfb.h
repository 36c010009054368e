#pragma once

#include "tamrixlib/math/pixel.h"

#include <engine/core.h>
#include <engine/property.h>
#include <engine/propertyids.h>
#include <engine/wxvfb.h>

class wxBitmap;

namespace Tamrix::Abstract {
class Logger;
}

namespace Tamrix {

class Statistics;

namespace Engine {

class VfbFrame;

/// The engine instance's window, made when it is first shown and hidden when the user closes it.
class WxVfbImpl final : public WxVfb, public Noncopyable {
public:
    WxVfbImpl(ICore& core, Abstract::Settings& settings, IFrameBuffer& frameBuffer, const Statistics& statistics);
    ~WxVfbImpl() override;

    void setVisibility(int mode) override;
    bool isVisible() const override { return visible; }
    void applySize() override;
    void setDisplayedChannel(int channel) override;
    void setTabState(const VfbTabState& state) override;
    VfbTabState getTabState() const override { return tabState; }
    void refresh(bool immediate) override;
    void setLockedControls(const String& explanation, int enabledControls) override;
    SharedPtr<Abstract::VfbCallbacks> setCallbacks(SharedPtr<Abstract::VfbCallbacks> callbacks) override;
    void setLightMixSetupSource(Function<SharedPtr<ILightMixSetup>()> source) override;
    void setListerSource(Function<SharedPtr<ILister>()> source) override;
    WindowHandle getWindow() const override;

    std::int64_t getLastRefreshTime() const override { return lastRefreshMs; }
    String getTitle() const override;
    String getStatusText() const override;
    Stack<Io::Path> getHistory() const override;

    /// Adds the picture to the history when the settings ask for it, and says so when it cannot. On the main thread.
    void renderEnded(ResultState state, Abstract::Logger& logger);

private:
    friend class VfbFrame;

    VfbFrame* ensureFrame();
    /// Saves the render state into the history folder, then drops the oldest states beyond the size that it may take.
    void addToHistory(Abstract::Logger& logger);
    Pixel getPictureSize() const;
    wxBitmap makePicture() const;
    String describePicture() const;
    String getChannelName(int channel) const;

    /// Repaints during a render every "legacy.vfbUpdateInterval" milliseconds.
    void armPaceTimer();
    void paceRefresh();

    void onUserClose();
    void onPictureResize(int width, int height);
    void reportTabState() const;
    void editCorrection(PropertyId id, const Property& value);
    void openLightMixSetup();
    void openLister();

    ICore& core;
    Abstract::Settings& settings;
    IFrameBuffer& frameBuffer;
    const Statistics& statistics;

    VfbFrame* frame = nullptr;
    bool visible = false;
    VfbTabState tabState;
    String lockExplanation;
    int enabledControls = VfbControl::ALL;
    SharedPtr<Abstract::VfbCallbacks> callbacks;
    Function<SharedPtr<ILightMixSetup>()> lightMixSource;
    Function<SharedPtr<ILister>()> listerSource;
    std::int64_t lastRefreshMs = 0;
};

} // namespace Engine
} // namespace Tamrix
