#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlibwx/api.h"

#include <wx/popupwin.h>
#include <wx/timer.h>

namespace Tamrix::Wx {

/// A text that appears when the pointer has rested on a window. It is that window's child, and ends with it.
class TAMRIXLIBWX_API Tooltip : public wxPopupWindow, public Noncopyable {
public:
    Tooltip(wxWindow* target, const String& text);

    /// Long lines are broken between words. An empty text never shows.
    void setText(const String& text);
    const Stack<String>& getLines() const { return lines; }

    void setDelay(const std::int64_t milliseconds) { delay = milliseconds; }

    bool AcceptsFocus() const override { return false; }

private:
    void onPointerMoved(wxMouseEvent& event);
    void onPointerDone(wxMouseEvent& event);
    void onTimer(wxTimerEvent& event);
    void onPaint(wxPaintEvent& event);

    wxSize measure(const String& line) const;

    wxWindow* target;
    Stack<String> lines;
    wxTimer timer;
    std::int64_t delay = 600;
};

/// Gives a control `setTooltip`.
class TAMRIXLIBWX_API TooltipWindow {
public:
    explicit TooltipWindow(wxWindow* window) : window(window) {}

    void setTooltip(const String& text);

private:
    Tooltip* tooltip = nullptr;
    wxWindow* window;
};

} // namespace Tamrix::Wx
