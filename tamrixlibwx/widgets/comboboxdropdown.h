#pragma once

#include "tamrixlibwx/guiskin.h"

#include <wx/popupwin.h>
#include <wx/scrolwin.h>

namespace Tamrix::Wx {

class ComboBox;

/// The list of a ComboBox. While it is open it takes all input, and a click elsewhere closes it.
/// It is no frame, because under a modal dialog GTK gives frames no input.
class ComboBoxDropdown final : public wxPopupTransientWindow {
public:
    explicit ComboBoxDropdown(ComboBox& owner);

    void open();
    void close();

    /// Highlights a row and scrolls it into view.
    void reveal(int row);

    /// A panel with a child that answers true cannot have the focus itself.
    bool AcceptsFocusRecursively() const override { return false; }

private:
    void onMotion(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onWheel(wxMouseEvent& event);
    void onPaint(wxPaintEvent& event);

    /// -1 where there is no item.
    int rowAt(const wxPoint& canvasPoint) const;
    int getVisibleRows() const;

    ComboBox& owner;
    const GuiSkin skin;
    const int scrollUnit;
    const int rowHeight;
    wxScrolledCanvas* canvas = nullptr;
    int highlightedRow = -1;
    wxPoint lastPointer;
};

} // namespace Tamrix::Wx
