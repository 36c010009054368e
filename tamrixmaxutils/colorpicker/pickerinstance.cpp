#include "tamrixmaxutils/colorpicker/pickerinstance.h"

#include "tamrixlib/utility/scoped.h"
#include "tamrixlibwx/bitmapconverter.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/windowlookup.h"
#include "tamrixmaxshared/gamma.h"

#include <host/mainwindow.h>
#include <windows/gdi.h>
#include <windows/messages.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Tamrix {

namespace {

wxPoint lastPosition = wxDefaultPosition;

class DeafCallback final : public HSVCallback {
    void BeingDestroyed(IPoint2) override {}
};

/// A negative channel has no power, and counts as 0.
Rgb raised(const Rgb& color, const float exponent) {
    return mapLanes(color, [exponent](const float channel) { return std::pow(std::max(channel, 0.f), exponent); });
}

Rgb toDisplay(const AColor& color) {
    return raised({color.r, color.g, color.b, color.a}, 1.f / Utils::getDisplayGamma());
}

AColor opaque(const AColor& color) {
    return {color.r, color.g, color.b};
}

String titleFor(const MCHAR* name) {
    const String title = u"Tamrix Color Picker";
    return name && *name ? title + u": " + name : title;
}

} // namespace

DWORD packColor(const AColor& color) {
    const RgbBytes bytes = Wx::toRgbBytes({color.r, color.g, color.b});
    return RGB(bytes.red, bytes.green, bytes.blue);
}

AColor unpackColor(const DWORD packed) {
    return Color(packed);
}

PickerInstance::PickerInstance(const HWND owner, const AColor& color, const IPoint2* position, HSVCallback* callback,
                               const MCHAR* name, const Mode mode)
    : ownerWindow(owner), callback(callback), mode(mode) {
    using DialogType = Wx::ColorPicker::DialogType;
    dialog = new Wx::ColorPicker(nullptr, {}, position ? wxPoint(position->x, position->y) : lastPosition, Rgb::BLACK,
                                 mode.objectColorMode ? DialogType::AddColor : DialogType::Standard);
    Wx::setOwnerFromNativeHandle(dialog, owner);
    SetNewColor(opaque(color), name);
    connectDialog();
}

PickerInstance::~PickerInstance() {
    destroyDialog();
}

void PickerInstance::showModeless() {
    dialog->onClose = [this] {
        destroyDialog();
        onClose();
    };
    dialog->Show();
}

bool PickerInstance::showModal() {
    // The dialog must outlast its own loop.
    dialog->onClose = [this] { onClose(); };
    dialog->ShowModal();
    return accepted;
}

void PickerInstance::connectDialog() {
    dialog->onColorChange = [this](const Rgb& shown) { onColorChanged(shown, false); };
    dialog->onAccept = [this](const Rgb& shown) { onAccept(shown); };
    dialog->onCancel = [this] { listener().OnCancel(); };
    dialog->onStartEditing = [this] { listener().ButtonDown(); };
    dialog->onEndEditing = [this] {
        onColorChanged(lastDisplayColor, true);
        listener().ButtonUp(TRUE);
    };
    dialog->onTextFocusGet = [this] { setTyping(true); };
    dialog->onTextFocusLost = [this] { setTyping(false); };
}

void PickerInstance::destroyDialog() {
    setTyping(false);
    if (!dialog) {
        return;
    }
    // The toolkit deletes it when it is next idle, which may be after our own end.
    dialog->onColorChange = dialog->onAccept = nullptr;
    dialog->onCancel = dialog->onClose = dialog->onStartEditing = dialog->onEndEditing = nullptr;
    dialog->onTextFocusGet = dialog->onTextFocusLost = nullptr;
    lastRect = dialog->GetRect();
    dialog->Hide();
    dialog->Destroy();
    dialog.Release();
}

void PickerInstance::ModifyColor(const DWORD color) {
    if (!notifying && color != GetColor()) {
        showColor(unpackColor(color));
    }
}

void PickerInstance::ModifyColor(const AColor color) {
    // A swatch that keeps bytes answers with our own colour, rounded. White in place of a brighter one is no such echo.
    const bool fitsBytes = std::max({currentColor.r, currentColor.g, currentColor.b}) <= 1.f;
    const bool isEcho = color == currentColor || (fitsBytes && color == unpackColor(GetColor()));
    if (!notifying && !isEcho) {
        showColor(color);
    }
}

void PickerInstance::SetNewColor(const AColor color, const MCHAR* name) {
    referenceColor = color;
    showColor(color);
    if (dialog) {
        dialog->setReferenceColor(lastDisplayColor);
        dialog->SetTitle(Wx::toWx(titleFor(name)));
    }
}

void PickerInstance::SetNewColor(const DWORD color, const MCHAR* name) {
    SetNewColor(unpackColor(color), name);
}

IPoint2 PickerInstance::GetPosition() {
    const RECT rect = GetRect();
    return {rect.left, rect.top};
}

RECT PickerInstance::GetRect() {
    const wxRect rect = dialog ? dialog->GetRect() : lastRect;
    return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

void PickerInstance::Disconnect() {
    destroyDialog();
    reportEnd();
}

void PickerInstance::InstallNewCB(const AColor color, HSVCallback* newCallback, const MCHAR* name) {
    callback = newCallback;
    SetNewColor(color, name);
}

void PickerInstance::InstallNewCB(const DWORD color, HSVCallback* newCallback, const MCHAR* name) {
    InstallNewCB(unpackColor(color), newCallback, name);
}

void PickerInstance::RefreshUI() {
    if (dialog) {
        dialog->Refresh();
    }
}

void PickerInstance::showColor(const AColor& color) {
    currentColor = color;
    lastDisplayColor = toDisplay(color);
    if (dialog) {
        dialog->setColor(lastDisplayColor);
    }
}

void PickerInstance::onColorChanged(const Rgb& shown, const bool buttonUp) {
    const ScopedValue scope(notifying, true);
    lastDisplayColor = shown;
    currentColor = toLinear(shown);
    if (mode.aColorMode) {
        listener().ColorChanged(currentColor, buttonUp);
    } else {
        listener().ColorChanged(GetColor(), buttonUp);
    }
}

void PickerInstance::onAccept(const Rgb& shown) {
    if (mode.objectColorMode) {
        SendMessageW(ownerWindow, WM_ADD_COLOR, packColor(toLinear(shown)), 0);
    } else {
        listener().OnOK({shown.r, shown.g, shown.b, shown.a});
        accepted = true;
    }
}

void PickerInstance::onClose() {
    const IPoint2 position = GetPosition();
    lastPosition = {position.x, position.y};
    reportEnd();
}

void PickerInstance::reportEnd() {
    if (HSVCallback* const last = std::exchange(callback, nullptr)) {
        last->BeingDestroyed(GetPosition());
    }
}

void PickerInstance::setTyping(const bool isTyping) {
    if (std::exchange(typing, isTyping) != isTyping) {
        isTyping ? DisableAccelerators() : EnableAccelerators();
    }
}

HSVCallback& PickerInstance::listener() const {
    static DeafCallback nobody;
    return callback && !mode.objectColorMode ? *callback : nobody;
}

AColor PickerInstance::toLinear(const Rgb& shown) const {
    // "Cancel" and "Reset" give back the very colour that we began with, which two powers in a row would not.
    if (shown == toDisplay(referenceColor)) {
        return opaque(referenceColor);
    }
    const Rgb linear = raised(shown, Utils::getDisplayGamma());
    return {linear.r, linear.g, linear.b};
}

} // namespace Tamrix
