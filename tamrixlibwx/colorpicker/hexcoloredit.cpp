#include "tamrixlibwx/colorpicker/hexcoloredit.h"

#include "tamrixlibwx/bitmapconverter.h"
#include "tamrixlibwx/callbacks.h"
#include "tamrixlibwx/widgets/textcontrol.h"

#include <cctype>
#include <cstdint>
#include <sstream>

namespace Tamrix::Wx {

HexColorEdit::HexColorEdit(wxWindow* parent, const GuiSkin& skin, const wxSize size)
    : MorvBorder(parent, wxID_ANY, {}),
      field(new TextControl(this, wxID_ANY, {}, wxTE_NO_VSCROLL | wxTE_PROCESS_ENTER | wxBORDER_NONE, {}, size)) {
    field->applySkin(skin);
    setContent(field);
    field->Bind(wxEVT_TEXT_ENTER, &HexColorEdit::onEnter, this);
    field->Bind(wxEVT_SET_FOCUS, &HexColorEdit::onFocusChange, this);
    field->Bind(wxEVT_KILL_FOCUS, &HexColorEdit::onFocusChange, this);
}

HexColorEdit::~HexColorEdit() {
    // The field outlives this part of the object, and may lose the focus as it goes.
    field->Unbind(wxEVT_KILL_FOCUS, &HexColorEdit::onFocusChange, this);
}

void HexColorEdit::showColor(const Rgb& color) {
    shownColor = color;
    const RgbBytes bytes = toRgbBytes(color);
    field->ChangeValue(wxString::Format("%02X%02X%02X", bytes.red, bytes.green, bytes.blue));
}

Optional<Rgb> HexColorEdit::parseColor() const {
    std::istringstream stream(field->GetValue().utf8_string());
    stream.imbue(std::locale::classic());
    if ((stream >> std::ws).peek() == '#') {
        stream.ignore();
    }
    std::uint32_t number = 0;
    if (!std::isxdigit(stream.peek()) || !(stream >> std::hex >> number)) {
        return {};
    }
    const auto channel = [number](const int shift) { return static_cast<float>(number >> shift & 0xFF) / 255.f; };
    return Rgb(channel(16), channel(8), channel(0), 1.f);
}

void HexColorEdit::onEnter(wxCommandEvent&) {
    const Optional<Rgb> entered = parseColor();
    showColor(entered.valueOr(shownColor));
    if (entered) {
        callIfSet(onColorEntered, *entered);
    }
}

void HexColorEdit::onFocusChange(wxFocusEvent& event) {
    event.Skip();
    callIfSet(event.GetEventType() == wxEVT_SET_FOCUS ? onFocusGet : onFocusLost);
}

} // namespace Tamrix::Wx
