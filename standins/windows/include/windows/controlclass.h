#pragma once

// How a window is drawn. A window that can be seen has a view; a control class is a window class whose views wrap a
// wxWidgets widget. The standard controls are made this way, and the host adds its own. Main thread only.

#include <windows/api.h>
#include <windows/commoncontrols.h>
#include <windows/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class wxString;
class wxWindow;

namespace WindowsStandin {

/// What a view is made from.
struct ViewRequest {
    HWND window;
    /// The parent of the widget to create.
    wxWindow* parent;
    DWORD style;
};

/// The widget behind a window of a registered class, and its answers to the messages sent to that window.
class WINDOWS_API View : public std::enable_shared_from_this<View> {
public:
    explicit View(HWND window) : handle(window) {}
    virtual ~View() = default;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    HWND window() const { return handle; }

    /// Created by the view and destroyed with the window. The layer places, shows and enables it.
    virtual wxWindow* widget() const = 0;

    /// Runs once the view is owned and its window can receive messages: the place for `on`.
    virtual void connect() {}

    /// Handles what the window procedure leaves to DefWindowProcW; empty for a message that it does not know.
    virtual std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam);

    /// The window's text; by default the widget's label.
    virtual std::u16string text() const;
    virtual void setText(const std::u16string& text);

    /// The size in a dialog whose template names none; by default the widget's best size.
    virtual SIZE naturalSize() const;

protected:
    /// Binds a handler that is not called once the window is gone, and during which the view stays alive even if the
    /// window is destroyed.
    template <class Source, class EventTag, class Handler>
    void on(Source& source, const EventTag& eventType, Handler handler) {
        source.Bind(eventType, [view = weak_from_this(), handler](auto& event) {
            if (const std::shared_ptr<View> alive = view.lock()) {
                handler(event);
            } else {
                event.Skip();
            }
        });
    }

    /// Sends the parent WM_COMMAND with this control's id.
    void sendCommand(WORD notification) const;
    /// Fills in the header and sends the parent WM_NOTIFY.
    LRESULT sendNotification(UINT code, NMHDR& header) const;

private:
    HWND handle;
};

using ViewFactory = std::function<std::shared_ptr<View>(const ViewRequest&)>;

/// Makes a class known to CreateWindowExW and to dialog templates, for the rest of the process. Without a display no
/// window of it can be created.
WINDOWS_API void registerControlClass(std::u16string_view className, ViewFactory factory);

/// Null for a window that nothing draws.
WINDOWS_API std::shared_ptr<View> viewOf(HWND window);

/// Texts as the toolkit holds them, and back.
WINDOWS_API wxString toToolkit(std::u16string_view text);
WINDOWS_API std::u16string fromToolkit(const wxString& text);

} // namespace WindowsStandin
