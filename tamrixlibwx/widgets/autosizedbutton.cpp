#include "tamrixlibwx/widgets/autosizedbutton.h"

#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/fonts.h"

namespace Tamrix::Wx {

namespace {

constexpr int LABEL_PADDING = 10;

} // namespace

AutoSizedButton::AutoSizedButton(wxWindow* parent, const wxString& label, const int minWidth, const int minHeight)
    : Button(parent, GuiSkin(), wxID_ANY, label), minWidth(minWidth), minHeight(minHeight) {
    fitLabel();
}

void AutoSizedButton::SetLabel(const wxString& label) {
    Button::SetLabel(label);
    fitLabel();
}

bool AutoSizedButton::Enable(const bool enable) {
    const bool changed = Button::Enable(enable);
    Update();
    return changed;
}

void AutoSizedButton::fitLabel() {
    const wxFont font = setDefaultFontSize(GetFont(), 1.f);
    wxSize size;
    GetTextExtent(GetLabel(), &size.x, &size.y, nullptr, nullptr, &font);
    if (size.x > 0) {
        size.x += scaleByDpi(LABEL_PADDING);
    }
    size.IncBy(2 * getInset());
    size.IncTo(scaleByDpi(wxSize(minWidth, minHeight)));
    SetMinSize(size);
}

} // namespace Tamrix::Wx
