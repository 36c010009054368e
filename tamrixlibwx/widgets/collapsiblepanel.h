#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlibwx/guiskin.h"

#include <wx/panel.h>

namespace Tamrix::Wx {

class StaticText;

/// A title that hides and shows the content below it when clicked. It starts collapsed, and reports each change to
/// `onToggle`, then as a wxCollapsiblePaneEvent.
class TAMRIXLIBWX_API CollapsiblePanel : public wxPanel {
public:
    /// The content and the header window, which stands right of the title and may be null, become its children.
    CollapsiblePanel(wxWindow* parent, const GuiSkin& skin, const String& title, wxWindow* content,
                     wxWindow* headerWindow = nullptr, int contentBorder = 0, wxSize titleSize = wxDefaultSize);

    bool isCollapsed() const { return !content->IsShown(); }
    void setCollapsed(bool collapsed);
    void toggleCollapsed();

    wxString GetLabel() const override;
    void SetLabel(const wxString& label) override;

    Function<void(bool collapsed)> onToggle;

private:
    class Tick;

    void arrange(wxWindow* headerWindow, int contentBorder);

    wxWindow* content;
    Tick* tick;
    StaticText* title;
};

} // namespace Tamrix::Wx
