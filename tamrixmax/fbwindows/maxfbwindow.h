#pragma once

#include "tamrixlib/containers/string.h"

#include <engine/fbwindow.h>

namespace Tamrix {

class ICore;
template <class TOwner>
class HackBitmapIo;

/// Shows the engine's picture in the host's own rendered-frame window, by copying it into the host's bitmap. With the
/// kind VfbType::NONE the bitmap is filled all the same, and only the window stays closed.
class MaxFbWindow final : public Abstract::FbWindow {
public:
    /// Starts with the host's last rendered image. The engine instance must outlive it.
    explicit MaxFbWindow(ICore& core);
    ~MaxFbWindow() override;

    VfbType getType() const override { return VfbType::NATIVE; }
    void renderStarted(::Bitmap* target) override;
    void renderFinished() override { refresh(true); }
    bool show(bool visible) override;
    void refresh(bool immediate) override;
    std::int64_t lastRefreshTime() const override { return 0; }
    /// The host's window shows no settings.
    void settingsChanged() override {}

private:
    /// The host tells nobody that it deletes a bitmap, but it deletes the bitmap's outputs with it.
    struct Watch {
        ::Bitmap* bitmap;
        HackBitmapIo<MaxFbWindow>* output;
    };

    friend class HackBitmapIo<MaxFbWindow>;

    void adopt(::Bitmap* target);
    void notifyMapChanged(const HackBitmapIo<MaxFbWindow>* output, const String&);

    ICore& core;
    ::Bitmap* bitmap = nullptr;
    Stack<Watch> watches;
};

} // namespace Tamrix
