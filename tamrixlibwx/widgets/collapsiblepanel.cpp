#include "tamrixlibwx/widgets/collapsiblepanel.h"

#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/widgets/staticline.h"
#include "tamrixlibwx/widgets/statictext.h"

#include <wx/collpane.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

namespace Tamrix::Wx {

/// The triangle before the title.
class CollapsiblePanel::Tick final : public wxPanel {
public:
    Tick(wxWindow* parent, const GuiSkin& skin) : wxPanel(parent), skin(skin) {
        const wxSize size = scaleByDpi(wxSize(SIDE, SIDE));
        SetSizeHints(size, size);
        SetClientSize(size);
        Bind(wxEVT_PAINT, &Tick::onPaint, this);
    }

    void setExpanded(const bool isExpanded) {
        expanded = isExpanded;
        Refresh();
    }

    bool AcceptsFocus() const override { return false; }

private:
    static constexpr int SIDE = 9;

    void onPaint(wxPaintEvent&) {
        // All ticks look like the first that was seen.
        static const GuiSkin sharedSkin = skin;
        const wxSize size = GetClientSize();
        const wxPoint pointingDown[] = {{0, 0}, {size.x, 0}, {size.x / 2, size.y}};
        const wxPoint pointingRight[] = {{0, 0}, {size.x, size.y / 2}, {0, size.y}};
        wxPaintDC dc(this);
        dc.SetPen(toWx(sharedSkin.border));
        dc.SetBrush(toWx(sharedSkin.highlight));
        dc.DrawPolygon(3, expanded ? pointingDown : pointingRight);
    }

    GuiSkin skin;
    bool expanded = true;
};

CollapsiblePanel::CollapsiblePanel(wxWindow* parent, const GuiSkin& skin, const String& title, wxWindow* content,
                                   wxWindow* headerWindow, const int contentBorder, const wxSize titleSize)
    : wxPanel(parent),
      content(content),
      tick(new Tick(this, skin)),
      title(new StaticText(this, wxID_ANY, title, 0, TextFlag::Bold, titleSize)) {
    this->title->SetForegroundColour(toWx(skin.text));
    arrange(headerWindow, contentBorder);
    const auto toggle = [this](wxMouseEvent&) { toggleCollapsed(); };
    tick->Bind(wxEVT_LEFT_UP, toggle);
    this->title->Bind(wxEVT_LEFT_UP, toggle);
    toggleCollapsed();
}

void CollapsiblePanel::setCollapsed(const bool collapsed) {
    if (collapsed != isCollapsed()) {
        toggleCollapsed();
    }
}

void CollapsiblePanel::toggleCollapsed() {
    const wxWindowUpdateLocker frozen(GetParent());
    const bool collapsed = !isCollapsed();
    tick->setExpanded(!collapsed);
    content->Show(!collapsed);
    InvalidateBestSize();
    SetSize(GetSize().x, GetBestSize().y);
    Layout();
    GetParent()->Layout();

    if (onToggle) {
        onToggle(collapsed);
    }
    wxCollapsiblePaneEvent event(this, wxID_ANY, collapsed);
    ProcessWindowEvent(event);
}

wxString CollapsiblePanel::GetLabel() const {
    return title->GetLabel();
}

void CollapsiblePanel::SetLabel(const wxString& label) {
    title->SetLabel(label);
    Layout();
}

void CollapsiblePanel::arrange(wxWindow* headerWindow, const int contentBorder) {
    const int gap = wxSizerFlags::GetDefaultBorder();
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    header->Add(tick, 0, wxALIGN_CENTER_VERTICAL);
    header->Add(title, 1, wxEXPAND | wxLEFT, gap);
    if (headerWindow) {
        headerWindow->Reparent(this);
        header->Add(headerWindow, 0, wxLEFT, gap);
    }

    content->Reparent(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(header, 0, wxEXPAND | wxBOTTOM, gap / 2);
    column->Add(new StaticLine(this, wxHORIZONTAL), 0, wxEXPAND | wxLEFT, gap + tick->GetSize().x);
    column->AddSpacer(gap);
    column->Add(content, 0, wxEXPAND | wxALL, contentBorder);
    SetSizer(column);
}

} // namespace Tamrix::Wx
