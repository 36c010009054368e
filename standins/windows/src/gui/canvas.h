#pragma once

#include "standins/windows/src/gdi/surface.h"

#include <windows/controlclass.h>

#include <wx/bitmap.h>

class wxMouseEvent;

namespace WindowsStandin {

/// The view of a window that its own procedure paints. It turns the toolkit's events into messages, and shows the
/// pixels last painted: WM_PAINT comes from the message loop, never from inside the toolkit's drawing, where a
/// procedure could not show, hide or enable controls.
class Canvas : public View {
public:
    explicit Canvas(const ViewRequest& request);

    wxWindow* widget() const override { return &area; }
    void connect() override;

    void present(const Surface& pixels);
    void trackMouseLeave() { tracksLeave = true; }

protected:
    Canvas(HWND window, wxWindow* widget);

    static wxWindow* newTopLevel(const ViewRequest& request);

    virtual void onResize();

    wxWindow& area;

private:
    void connectMouse();
    void connectKeyboard();
    void onMouse(UINT message, wxMouseEvent& event);
    void paint();

    wxBitmap picture;
    bool tracksLeave = false;
};

} // namespace WindowsStandin
