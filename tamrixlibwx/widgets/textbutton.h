#pragma once

#include "tamrixlib/utility/function.h"
#include "tamrixlibwx/focus.h"
#include "tamrixlibwx/widgets/statictext.h"

namespace Tamrix::Wx {

/// A text that acts as a button or a hyperlink.
class TAMRIXLIBWX_API TextButton : public StaticText, public Focusable {
public:
    TextButton(wxWindow* parent, int id, const String& text, const Function<void()>& onClick,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    TextButton(wxWindow* parent, int id, const String& text, const String& url);

    void setClickCallback(const Function<void()>& callback) { onClick = callback; }
    /// Replaces the click callback.
    void setHyperlink(const String& url);

    void setNormalColour(const wxColour& colour);
    void setHoverColour(const wxColour& colour);
    void setVisitedColour(const wxColour& colour);
    /// A click does not do this by itself.
    void setVisited(bool isVisited);

private:
    void onCrossing(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void showColour();

    Function<void()> onClick;
    wxColour normalColour = GetForegroundColour();
    wxColour hoverColour = normalColour;
    wxColour visitedColour = normalColour;
    bool visited = false;
    bool hovered = false;
};

} // namespace Tamrix::Wx
