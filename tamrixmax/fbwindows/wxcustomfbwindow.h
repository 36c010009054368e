#pragma once

#include <engine/fbwindow.h>
#include <engine/wxvfb.h>

namespace Tamrix {

class ICore;
class IFrameBuffer;

/// Shows the engine's own frame-buffer window in the host, and does what its buttons ask: renders, resumes, stops,
/// copies and saves, through the host.
class WxCustomFbWindow final : public Abstract::FbWindow {
public:
    /// The engine instance must outlive it.
    explicit WxCustomFbWindow(ICore& core);
    ~WxCustomFbWindow() override;

    VfbType getType() const override { return VfbType::WX; }
    void renderStarted(::Bitmap* target) override;
    void renderFinished() override;
    bool show(bool visible) override;
    void refresh(bool immediate) override;
    std::int64_t lastRefreshTime() const override;
    void settingsChanged() override;

    /// What the engine's window asks of the host.
    class Callbacks final : public Abstract::VfbCallbacks {
    public:
        explicit Callbacks(WxCustomFbWindow& owner) : owner(owner) {}

        void onClose() override;
        void onTabStateChanged(const VfbTabState& state) override;
        void onResize(int width, int height) override;
        void onRenderButton(int kind) override;
        void onStop(bool graceful) override;
        void onResumeFromFile(const Io::Path& file) override;
        void onCopyToMax(int channel) override;
        void onSaveChannel(const IFrameBuffer& frameBuffer, int channel) override;
        void onSaveAll() override;
        void onSaveRenderState() override;

    private:
        WxCustomFbWindow& owner;
    };

private:
    void restoreTabState();
    /// The bitmap of the render, or else the host's last rendered image.
    ::Bitmap* getSourceBitmap() const;

    ICore& core;
    ::Bitmap* target = nullptr;
    SharedPtr<Callbacks> callbacks;
};

/// The text that explains the locked controls of the engine's window, and the bits of those that stay enabled.
struct LockedControls {
    String explanation;
    int enabled = VfbControl::ALL;
};

class IMaxSettings;
LockedControls getLockedControls(const IMaxSettings& settings);

} // namespace Tamrix
