#pragma once

// The engine's own frame-buffer window: the picture of an engine instance with its channels, the buttons with which the
// user renders, resumes, stops and saves, the corrections that the application may lock, and the render history.
// Main thread only.

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/platform/windowhandle.h"
#include "tamrixlib/utility/function.h"

#include <engine/api.h>

#include <cstdint>
#include <iosfwd>

namespace Tamrix {

class IFrameBuffer;
class ILightMixSetup;
class ILister;

/// What the window keeps of its layout between sessions.
struct TAMRIXCORE_API VfbTabState {
    /// Whether the tool bar and the status line are shown.
    int toolBar = 1;
    int statusLine = 1;
    /// Whether the side panel is open, and which of its pages it shows.
    int sidePanel = 0;
    int page = 0;

    bool operator==(const VfbTabState&) const = default;
};

/// Four integers: "1 1 0 0". A text with fewer, or with a flag other than 0 or 1, is refused.
TAMRIXCORE_API std::wostream& operator<<(std::wostream& stream, const VfbTabState& state);
TAMRIXCORE_API std::wistream& operator>>(std::wistream& stream, VfbTabState& state);

/// The controls of the corrections page that the application can lock, as bits of `setLockedControls`.
namespace VfbControl {
inline constexpr int EXPOSURE = 0x40;
inline constexpr int TONE_MAPPING = 0x80 | 0x100 | 0x200 | 0x800 | 0x1000 | 0x2000 | 0x10000;
inline constexpr int DENOISE_AMOUNT = 0x400;
inline constexpr int VIGNETTE = 0x4000;
inline constexpr int BLOOM_GLARE = 0x8000;
inline constexpr int LUT = 0x20000;
inline constexpr int SHARPENING = 0x40000;
inline constexpr int ALL = 0x7FFC0;
} // namespace VfbControl

namespace Abstract {

/// What the window's buttons ask of the application. Called on the main thread, from the window's event handlers.
class TAMRIXCORE_API VfbCallbacks : public Polymorphic {
public:
    /// The user closed the window.
    virtual void onClose() = 0;
    virtual void onTabStateChanged(const VfbTabState& state) = 0;
    /// The picture's area has another size, in pixels.
    virtual void onResize(int width, int height) = 0;
    /// 0 renders the frame, 1 starts an interactive render, 2 resumes the last render, 3 resumes one from a file.
    virtual void onRenderButton(int kind) = 0;
    /// A graceful stop keeps the picture that there is.
    virtual void onStop(bool graceful) = 0;
    /// A render state that the history offers.
    virtual void onResumeFromFile(const Io::Path& file) = 0;
    virtual void onCopyToMax(int channel) = 0;
    virtual void onSaveChannel(const IFrameBuffer& frameBuffer, int channel) = 0;
    virtual void onSaveAll() = 0;
    virtual void onSaveRenderState() = 0;
};

} // namespace Abstract

/// The window of one engine instance. It is made when it is first shown.
class TAMRIXCORE_API IWxVfb : public Polymorphic {
public:
    enum Visibility { HIDDEN = 0, FOR_RENDER = 1, ON_REQUEST = 2 };

    virtual void setVisibility(int mode) = 0;
    virtual bool isVisible() const = 0;
    /// Takes the frame buffer's size for the picture's area, after that has changed.
    virtual void applySize() = 0;
    virtual void setDisplayedChannel(int channel) = 0;
    virtual void setTabState(const VfbTabState& state) = 0;
    virtual VfbTabState getTabState() const = 0;
    /// Shows the frame buffer's picture; `immediate` repaints before it returns.
    virtual void refresh(bool immediate) = 0;
    /// Controls whose bit is clear are disabled, and the explanation says why.
    virtual void setLockedControls(const String& explanation, int enabledControls) = 0;
    /// Answers the previous ones. Empty ones unregister.
    virtual SharedPtr<Abstract::VfbCallbacks> setCallbacks(SharedPtr<Abstract::VfbCallbacks> callbacks) = 0;

    /// Where the buttons of the LightMix set-up and of the lister get what their windows show; empty hides them.
    virtual void setLightMixSetupSource(Function<SharedPtr<ILightMixSetup>()> source) = 0;
    virtual void setListerSource(Function<SharedPtr<ILister>()> source) = 0;

    /// The top-level window, once it has been made.
    virtual WindowHandle getWindow() const = 0;
};

/// The %-sequences that the window's title fills in, each written as its sequence between the first two separators
/// and its meaning before the third.
TAMRIXCORE_API String getVfbTitlePlaceHolderHelp(const String& beforeSequence, const String& afterSequence,
                                                 const String& afterLine);

/// The engine's window in its own right, for what the interface leaves out.
class TAMRIXCORE_API WxVfb : public IWxVfb {
public:
    /// How many milliseconds the last repaint took.
    virtual std::int64_t getLastRefreshTime() const = 0;
    /// The title as the window shows it, its sequences filled in.
    virtual String getTitle() const = 0;
    virtual String getStatusText() const = 0;
    /// The render states of the history, oldest first.
    virtual Stack<Io::Path> getHistory() const = 0;
    /// Where the history keeps them.
    static Io::Path getHistoryFolder();
};

} // namespace Tamrix
