#include "standins/host/src/ui/dialogs/colorpicking.h"

#include "standins/host/src/bitmaps/encoding.h"
#include "standins/host/src/core/lasting.h"

#include <host/classdesc.h>

namespace HostStandin {

namespace {

ColPick* createPickerPlugin() {
    for (ClassDesc* desc : ClassDirectory::GetInstance().Classes()) {
        if (desc->SuperClassID() == COLPICK_CLASS_ID) {
            return static_cast<ColPick*>(desc->Create());
        }
    }
    return nullptr;
}

} // namespace

ColorPicking& ColorPicking::get() {
    return lasting<ColorPicking>();
}

void ColorPicking::open(HSVCallback& client, const HWND owner, const AColor& color, const MSTR& name) {
    if (currentClient && currentOwner == owner) {
        picker->InstallNewCB(color, &client, name);
    } else {
        reset();
        plugin.reset(createPickerPlugin());
        picker = plugin ? std::unique_ptr<ColorPicker>(plugin->CreateColorPicker(owner, color, nullptr, &client, name))
                        : newPlainPicker(owner, color, client, name);
    }
    currentClient = picker ? &client : nullptr;
    currentOwner = owner;
}

void ColorPicking::update(const HSVCallback& client, const AColor& color) {
    if (currentClient == &client) {
        picker->ModifyColor(color);
    }
}

void ColorPicking::close(const HSVCallback& client) {
    if (currentClient == &client) {
        currentClient = nullptr;
        picker->Disconnect();
    }
}

void ColorPicking::forget(const HSVCallback& client) {
    if (currentClient == &client) {
        currentClient = nullptr;
    }
}

void ColorPicking::reset() {
    if (currentClient) {
        close(*currentClient);
    }
    picker.reset();
    plugin.reset();
}

COLORREF packColor(const Color& color) {
    return RGB(quantized<BYTE>(color.r), quantized<BYTE>(color.g), quantized<BYTE>(color.b));
}

Color toDisplay(const Color& linear) {
    return Color(encoded(linear, displayGamma()));
}

} // namespace HostStandin
