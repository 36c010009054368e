#include "standins/windows/src/controls/standardcontrols.h"
#include "standins/windows/src/gdi/objects.h"
#include "standins/windows/src/gui/dialogs.h"

#include <windows/controls.h>
#include <windows/window.h>

#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace WindowsStandin {

namespace {

long labelStyle(const DWORD style) {
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        return wxALIGN_CENTER_HORIZONTAL;
    case SS_RIGHT:
        return wxALIGN_RIGHT;
    case SS_LEFTNOWORDWRAP:
        return wxST_ELLIPSIZE_END;
    default:
        return wxALIGN_LEFT;
    }
}

class Label final : public WidgetView<wxStaticText> {
public:
    explicit Label(const ViewRequest& request)
        : WidgetView(request, new wxStaticText(request.parent, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize,
                                               wxST_NO_AUTORESIZE | labelStyle(request.style))) {}

    void connect() override {
        if (GetWindowLongPtrW(window(), GWL_STYLE) & SS_NOTIFY) {
            on(control, wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { sendCommand(STN_CLICKED); });
        }
        askParentForColor();
    }

    void setText(const std::u16string& text) override {
        View::setText(text);
        onNaturalSizeChanged(window());
    }

    SIZE naturalSize() const override {
        wxSize size(0, 0);
        for (const wxString& line : wxSplit(control.GetLabelText() + " ", '\n', 0)) {
            const wxSize extent = control.GetTextExtent(line + " ");
            size = {std::max(size.x, extent.x), size.y + extent.y};
        }
        return {size.x, size.y};
    }

private:
    void askParentForColor() {
        const HDC context = CreateCompatibleDC(nullptr);
        if (SendMessageW(GetParent(window()), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                         reinterpret_cast<LPARAM>(window()))) {
            control.SetForegroundColour(toToolkitColor(findContext(context)->textColor));
        }
        DeleteDC(context);
    }
};

class Picture final : public WidgetView<wxStaticBitmap> {
public:
    explicit Picture(const ViewRequest& request)
        : WidgetView(request, new wxStaticBitmap(request.parent, wxID_ANY, wxNullBitmap)) {}

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        if (message == STM_SETIMAGE && wParam == IMAGE_BITMAP) {
            const auto pixels = findGdiObject<Surface>(pointerIn<void>(lParam));
            control.SetBitmap(pixels && !pixels->isEmpty() ? wxBitmap(pixels->toImage()) : wxNullBitmap);
            return std::exchange(bitmap, lParam);
        }
        return message == STM_GETIMAGE ? bitmap : View::onMessage(message, wParam, lParam);
    }

private:
    LPARAM bitmap = 0;
};

class Link final : public WidgetView<wxHyperlinkCtrl> {
public:
    explicit Link(const ViewRequest& request)
        : WidgetView(request, new wxHyperlinkCtrl(request.parent, wxID_ANY, " ", " ", wxDefaultPosition, wxDefaultSize,
                                                  wxHL_ALIGN_LEFT | wxBORDER_NONE)) {}

    void connect() override {
        on(control, wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) {
            NMHDR header;
            sendNotification(NM_CLICK, header);
        });
    }

    void setText(const std::u16string& text) override {
        View::setText(text);
        control.SetURL(toToolkit(text));
    }
};

} // namespace

std::shared_ptr<View> newStatic(const ViewRequest& request) {
    if ((request.style & SS_TYPEMASK) == SS_BITMAP) {
        return std::make_shared<Picture>(request);
    }
    return std::make_shared<Label>(request);
}

std::shared_ptr<View> newLink(const ViewRequest& request) {
    return std::make_shared<Link>(request);
}

} // namespace WindowsStandin
