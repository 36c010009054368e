#pragma once

#include "tamrixlib/math/pixel.h"

#include <engine/fbwindow.h>

namespace Tamrix {

class ICore;
class MaxFbCallbacks;

/// Shows an interactive render in the host's extended viewport "Tamrix Interactive", which the user places into a
/// viewport. The view is there for the whole life of the plug-in; this only tells it which engine instance to draw.
class DockedFbWindow final : public Abstract::FbWindow {
public:
    /// Registers the view with the host, at the start of the plug-in.
    static void initialize();
    static void shutdown();
    /// Whether the user has placed the view into a viewport.
    static bool hasView();
    /// Of the view's window; zero without one.
    static Pixel getViewSize();

    /// The engine instance must outlive it.
    explicit DockedFbWindow(ICore& core);
    ~DockedFbWindow() override;

    VfbType getType() const override { return VfbType::DOCKED; }
    void renderStarted(::Bitmap* target) override;
    void renderFinished() override;
    /// The view cannot be shown or hidden from here.
    bool show(bool) override { return false; }
    void refresh(bool immediate) override;
    std::int64_t lastRefreshTime() const override { return 0; }
    /// The view shows no settings.
    void settingsChanged() override {}

private:
    ICore& core;
};

} // namespace Tamrix
