#include "tamrixlibwx/widgets/textbutton.h"

#include "tamrixlib/ui/shell.h"

namespace Tamrix::Wx {

TextButton::TextButton(wxWindow* parent, const int id, const String& text, const Function<void()>& onClick,
                       const wxPoint& pos, const wxSize& size)
    : StaticText(parent, id, text, 0, {}, size), onClick(onClick) {
    Move(pos);
    SetCursor(wxCursor(wxCURSOR_HAND));
    Bind(wxEVT_ENTER_WINDOW, &TextButton::onCrossing, this);
    Bind(wxEVT_LEAVE_WINDOW, &TextButton::onCrossing, this);
    Bind(wxEVT_LEFT_UP, &TextButton::onLeftUp, this);
}

TextButton::TextButton(wxWindow* parent, const int id, const String& text, const String& url)
    : TextButton(parent, id, text, Function<void()>()) {
    setHyperlink(url);
}

void TextButton::setHyperlink(const String& url) {
    onClick = [url] { Utils::openInBrowser(url); };
}

void TextButton::setNormalColour(const wxColour& colour) {
    normalColour = colour;
    showColour();
}

void TextButton::setHoverColour(const wxColour& colour) {
    hoverColour = colour;
    showColour();
}

void TextButton::setVisitedColour(const wxColour& colour) {
    visitedColour = colour;
    showColour();
}

void TextButton::setVisited(const bool isVisited) {
    visited = isVisited;
    showColour();
}

void TextButton::onCrossing(wxMouseEvent& event) {
    hovered = event.Entering();
    showColour();
}

void TextButton::onLeftUp(wxMouseEvent& event) {
    // GTK sends a release to the window of the press, wherever the pointer has gone since.
    if (const Function<void()> action = onClick; action && GetClientRect().Contains(event.GetPosition())) {
        action();
    }
}

void TextButton::showColour() {
    const wxColour& restingColour = visited ? visitedColour : normalColour;
    if (SetForegroundColour(hovered ? hoverColour : restingColour)) {
        Refresh();
    }
}

} // namespace Tamrix::Wx
