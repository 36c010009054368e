#include "tamrixlibwx/widgets/statictext.h"

#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/dpi.h"

#include <wx/arrstr.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>

#include <algorithm>

namespace Tamrix::Wx {

namespace {

/// Breaks between words where it can. A word that is too long, as paths often are, is split rather than cut off.
wxString wrapLine(const wxDC& dc, wxString line, const int width) {
    wxString wrapped;
    while (true) {
        wxArrayInt extents;
        dc.GetPartialTextExtents(line, extents);
        const auto firstOutside = std::upper_bound(extents.begin(), extents.end(), width);
        const std::size_t fitting = std::max<std::size_t>(firstOutside - extents.begin(), 1);
        if (fitting >= line.length()) {
            return wrapped + line;
        }
        const std::size_t space = line.rfind(' ', fitting);
        const bool atSpace = space != wxString::npos && space > 0;
        wrapped << line.Left(atSpace ? space : fitting) << '\n';
        line.erase(0, atSpace ? space + 1 : fitting);
    }
}

} // namespace

StaticText::StaticText(wxWindow* parent, const int id, const String& text, const unsigned style,
                       const Flags<TextFlag> flags, const wxSize size)
    : TooltipWindow(this), unwrappedText(text), shownText(toWx(text)) {
    Create(parent, id, wxDefaultPosition, wxDefaultSize, style | wxFULL_REPAINT_ON_RESIZE);
    wxWindow::SetFont(setupStaticTextFont(GetFont(), flags));
    SetInitialSize(scaleByDpi(size));
    Bind(wxEVT_PAINT, &StaticText::onPaint, this);
}

void StaticText::Wrap(const int width) {
    wxArrayString lines = wxSplit(toWx(unwrappedText), '\n', '\0');
    if (width >= 0) {
        wxClientDC dc(this);
        dc.SetFont(GetFont());
        for (wxString& line : lines) {
            line = wrapLine(dc, line, width);
        }
    }
    show(wxJoin(lines, '\n', '\0'));
}

void StaticText::SetLabel(const wxString& label) {
    unwrappedText = fromWx(label);
    show(label);
}

bool StaticText::SetFont(const wxFont& font) {
    const bool changed = wxWindow::SetFont(font);
    show(shownText);
    return changed;
}

wxSize StaticText::DoGetBestClientSize() const {
    wxClientDC dc(const_cast<StaticText*>(this));
    dc.SetFont(GetFont());
    return dc.GetMultiLineTextExtent(shownText);
}

void StaticText::show(const wxString& text) {
    shownText = text;
    InvalidateBestSize();
    if (!HasFlag(wxST_NO_AUTORESIZE)) {
        SetSize(GetEffectiveMinSize());
    }
    Refresh();
}

void StaticText::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.DrawLabel(shownText, GetClientRect(), static_cast<int>(GetWindowStyle() & wxALIGN_MASK));
}

} // namespace Tamrix::Wx
