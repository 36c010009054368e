#pragma once

#include <wx/window.h>

namespace Tamrix::Wx {

/// The picture of one of a Spinner's two buttons.
class SpinnerArrow final : public wxWindow {
public:
    enum class Look { NORMAL, HOVER, PRESSED };

    SpinnerArrow(wxWindow* parent, wxDirection direction);

    void setLook(Look newLook);

    bool AcceptsFocus() const override { return false; }

private:
    void onPaint(wxPaintEvent& event);

    wxDirection direction;
    Look look = Look::NORMAL;
};

} // namespace Tamrix::Wx
