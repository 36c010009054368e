#include "standins/host/src/bitmaps/window.h"

#include "standins/host/src/bitmaps/encoding.h"

#include <host/bitmapfiles.h>
#include <host/subsystem.h>
#include <windows/toolkit.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <optional>

namespace HostStandin {
namespace {

/// Larger pictures are shown reduced.
constexpr int MAX_SHOWN_WIDTH = 1600;
constexpr int MAX_SHOWN_HEIGHT = 900;

std::vector<Bitmap*> displayed;

class Windows : public Subsystem {
public:
    Windows() : Subsystem(u"BitmapWindows", Stage::SHADING) {}

    void shutDown() override {
        while (!displayed.empty()) {
            Bitmap* bitmap = displayed.back();
            // Whoever wants to hear of a bitmap also deletes it.
            if (bitmap->GetNotify()) {
                bitmap->UnDisplay();
            } else {
                bitmap->DeleteThis();
            }
        }
    }
} windows;

wxImage pictureOf(const Bitmap& bitmap) {
    const float gamma = displayGamma();
    wxImage image(bitmap.Width(), bitmap.Height(), false);
    unsigned char* next = image.GetData();
    std::vector<AColor> row(bitmap.Width());
    for (int y = 0; y < bitmap.Height(); ++y) {
        bitmap.GetLinearPixels(0, y, bitmap.Width(), row.data());
        for (const AColor& linear : row) {
            const AColor shown = encoded(linear, gamma);
            for (int channel = 0; channel < 3; ++channel) {
                *next++ = quantized<BYTE>(shown[channel]);
            }
        }
    }
    return image;
}

wxSize shownSize(const Bitmap& bitmap) {
    const double scale =
        std::min({1., double(MAX_SHOWN_WIDTH) / bitmap.Width(), double(MAX_SHOWN_HEIGHT) / bitmap.Height()});
    return {std::max(1, int(bitmap.Width() * scale)), std::max(1, int(bitmap.Height() * scale))};
}

} // namespace

class BitmapWindow::Frame : public wxFrame {
public:
    explicit Frame(BitmapWindow& window)
        : wxFrame(nullptr, wxID_ANY, titleOf(window.state), wxDefaultPosition, wxDefaultSize,
                  wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX)),
          owner(&window),
          canvas(new wxPanel(this)) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        if (window.state.saveButton) {
            auto* save = new wxButton(this, wxID_SAVE, "Save Image");
            save->Bind(wxEVT_BUTTON, &Frame::onSave, this);
            column->Add(save, wxSizerFlags().Border(wxALL, 2));
        }
        column->Add(canvas);
        SetSizer(column);

        canvas->Bind(wxEVT_PAINT, &Frame::onPaint, this);
        for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_MOTION, wxEVT_LEFT_UP}) {
            canvas->Bind(type, &Frame::onMouse, this);
        }
        Bind(wxEVT_CLOSE_WINDOW, &Frame::onClose, this);

        invalidate();
        CentreOnScreen();
        Show();
    }

    ~Frame() override {
        if (owner) {
            owner->frame = nullptr;
            owner->state.window = nullptr;
        }
    }

    void invalidate() {
        picture = wxNullBitmap;
        if (const wxSize size = shownSize(owner->bitmap); size != canvas->GetMinSize()) {
            canvas->SetMinSize(size);
            GetSizer()->Fit(this);
        }
        canvas->Refresh(false);
    }

    /// The toolkit deletes the frame later, when no event of its own is being handled.
    void dismiss() {
        owner = nullptr;
        Hide();
        Destroy();
    }

private:
    static wxString titleOf(const DisplayRecord& state) {
        return state.title.isNull() ? "Rendered Frame" : wxString::FromUTF8(state.title.ToUTF8());
    }

    void onPaint(wxPaintEvent&) {
        wxPaintDC dc(canvas);
        if (!owner || !owner->bitmap.Storage()) {
            return;
        }
        const wxSize size = canvas->GetMinSize();
        if (!picture.IsOk()) {
            picture = pictureOf(owner->bitmap).Scale(size.x, size.y);
        }
        dc.DrawBitmap(picture, 0, 0);
        if (CropCallback* crop = owner->state.crop) {
            dc.SetPen(*wxRED_PEN);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(int(crop->GetInitU() * size.x), int(crop->GetInitV() * size.y),
                             int(crop->GetInitW() * size.x), int(crop->GetInitH() * size.y));
        }
    }

    /// Dragging draws a new crop frame.
    void onMouse(wxMouseEvent& event) {
        CropCallback* crop = owner ? owner->state.crop : nullptr;
        const wxSize size = canvas->GetMinSize();
        const Point2 at(std::clamp(float(event.GetX()) / size.x, 0.f, 1.f),
                        std::clamp(float(event.GetY()) / size.y, 0.f, 1.f));
        if (event.LeftDown()) {
            dragStart = at;
        } else if (!event.LeftIsDown()) {
            dragStart.reset();
        } else if (crop && dragStart) {
            crop->SetValues(std::min(at.x, dragStart->x), std::min(at.y, dragStart->y), std::abs(at.x - dragStart->x),
                            std::abs(at.y - dragStart->y), crop->GetInitMode());
            canvas->Refresh(false);
        }
    }

    void onSave(wxCommandEvent&) {
        BitmapInfo chosen;
        if (TheManager->SelectFileOutput(&chosen, GetHwndOf(this)) && owner) {
            saveImage(owner->bitmap, pictureFile(chosen.Name()));
        }
    }

    void onClose(wxCloseEvent&) {
        if (owner) {
            owner->closedByUser();
        }
    }

    BitmapWindow* owner;
    wxPanel* const canvas;
    wxBitmap picture;
    std::optional<Point2> dragStart;
};

BitmapWindow::BitmapWindow(Bitmap& bitmap, DisplayRecord request) : bitmap(bitmap), state(std::move(request)) {
    if (wxTheApp && wxTheApp->IsGUI()) {
        frame = new Frame(*this);
        state.window = GetHwndOf(frame);
    }
    displayed.push_back(&bitmap);
}

BitmapWindow::~BitmapWindow() {
    std::erase(displayed, &bitmap);
    if (frame) {
        frame->dismiss();
    }
}

bool BitmapWindow::shows(const DisplayRecord& request) const {
    return request.title == state.title && request.autonomous == state.autonomous &&
           request.saveButton == state.saveButton && request.crop == state.crop;
}

void BitmapWindow::refresh() {
    ++state.refreshes;
    if (frame) {
        frame->invalidate();
    }
}

void BitmapWindow::closedByUser() {
    Bitmap& shown = bitmap;
    const DisplayRecord last = state;
    BitmapNotify* notify = shown.GetNotify();
    shown.UnDisplay();
    if (last.crop) {
        last.crop->OnClose();
    }
    if (notify) {
        notify->VFBClosed();
    }
    if (last.autonomous) {
        shown.DeleteThis();
    }
}

std::vector<Bitmap*> displayedBitmaps() {
    return displayed;
}

const DisplayRecord* displayOf(const Bitmap& bitmap) {
    const BitmapWindow* window = BitmapWindow::of(bitmap);
    return window ? &window->record() : nullptr;
}

void closeDisplay(Bitmap& bitmap) {
    if (BitmapWindow* window = BitmapWindow::of(bitmap)) {
        window->closedByUser();
    }
}

} // namespace HostStandin
