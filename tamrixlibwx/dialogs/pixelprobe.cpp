#include "tamrixlibwx/dialogs/pixelprobe.h"

#include "tamrixlib/color/channelbyte.h"
#include "tamrixlibwx/bitmapconverter.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/guiskin.h"
#include "tamrixlibwx/widgets/statictext.h"

#include <wx/sizer.h>
#include <wx/wupdlock.h>

#include <cmath>

namespace Tamrix::Wx {

namespace {

constexpr Pixel POINTER_OFFSET(20, 20);
constexpr int MARGIN = 7;
constexpr int SWATCH_WIDTH = 45;
constexpr int SWATCH_HEIGHT = 27;
constexpr int SWATCH_TOP_GAP = 3;
constexpr int POSITION_TOP_GAP = 1;
constexpr GuiSkin LIGHT_SKIN = {.text = {0, 0, 0}, .background = {171, 171, 171}};
constexpr RgbBytes NOTE_COLOR = {144, 20, 20};

bool isFiniteColor(const Rgb& color) {
    return std::isfinite(color.r) && std::isfinite(color.g) && std::isfinite(color.b);
}

int alphaToByte(const float alpha) {
    return static_cast<int>(channelToByteRange(alpha) + 0.5f);
}

wxString describe(const wxString& heading, const Rgb& color, const float alpha) {
    return heading + wxString::Format("\nR: %.5f\nG: %.5f\nB: %.5f\nA: %.5f", color.r, color.g, color.b, alpha);
}

} // namespace

PixelProbe::PixelProbe(wxWindow* parent, Function<ProbedPixel(const Pixel&)> probe, const String& note)
    : wxFrame(parent, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize,
              wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT | wxBORDER_NONE),
      probe(std::move(probe)),
      positionText(new StaticText(this, wxID_ANY, {})),
      linearText(new StaticText(this, wxID_ANY, {})),
      toneMappedText(new StaticText(this, wxID_ANY, {})),
      bytesText(new StaticText(this, wxID_ANY, {})),
      noteText(new StaticText(this, wxID_ANY, note)),
      swatch(new wxWindow(this, wxID_ANY, wxDefaultPosition, scaleByDpi(wxSize(SWATCH_WIDTH, SWATCH_HEIGHT)))) {
    SetDoubleBuffered(true);
    applySkinRecursive(this, LIGHT_SKIN);
    noteText->SetForegroundColour(toWx(NOTE_COLOR));
    noteText->Hide();
    swatch->SetBackgroundColour(*wxBLACK);
    arrange();
}

void PixelProbe::updatePosition(const Pixel pointer) {
    const wxWindowUpdateLocker frozen(this);
    Move(toWx(pointer + POINTER_OFFSET), wxSIZE_ALLOW_MINUS_ONE);
    if (probe) {
        show(probe(pointer));
    }
    Refresh();
}

void PixelProbe::arrange() {
    const int margin = scaleByDpi(MARGIN);
    auto* place = new wxBoxSizer(wxVERTICAL);
    place->Add(swatch, 0, wxTOP, scaleByDpi(SWATCH_TOP_GAP));
    place->Add(positionText, 0, wxTOP, scaleByDpi(POSITION_TOP_GAP));

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(place, 0, wxALL, margin);
    for (StaticText* values : {linearText, toneMappedText, bytesText}) {
        row->Add(values, 0, wxALL, margin);
    }

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row);
    column->Add(noteText, 0, wxLEFT | wxRIGHT | wxBOTTOM, margin);
    SetSizer(column);
    Fit();
}

void PixelProbe::show(const ProbedPixel& pixel) {
    const RgbBytes bytes = toRgbBytes(pixel.toneMapped);
    positionText->SetLabel(wxString::Format("Position:\n%d\n%d", pixel.position.x, pixel.position.y));
    linearText->SetLabel(describe("Original\nLinear RGB:", pixel.linear, pixel.alpha));
    toneMappedText->SetLabel(describe("Tonemapped\nsRGB:", pixel.toneMapped, pixel.alpha));
    bytesText->SetLabel(wxString::Format("Tonemapped\nsRGB 8-bit:\nR: %d\nG: %d\nB: %d\nA: %d", bytes.red, bytes.green,
                                         bytes.blue, alphaToByte(pixel.alpha)));
    swatch->SetBackgroundColour(toWx(bytes));
    noteText->Show(!isFiniteColor(pixel.linear) || !isFiniteColor(pixel.toneMapped));
    Fit();
    Layout();
}

} // namespace Tamrix::Wx
