#include "standins/host/src/ui/dialogs/colorpicking.h"

#include "standins/host/src/core/lasting.h"

#include <host/classdesc.h>
#include <host/gamma.h>

#include <cmath>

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
    const auto byte = [](const float channel) {
        return static_cast<int>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
    };
    return RGB(byte(color.r), byte(color.g), byte(color.b));
}

Color toDisplay(const Color& linear) {
    const float exponent = gammaMgr.IsEnabled() ? 1.f / gammaMgr.GetDisplayGamma() : 1.f;
    const auto encoded = [exponent](const float channel) { return std::pow(std::max(channel, 0.f), exponent); };
    return {encoded(linear.r), encoded(linear.g), encoded(linear.b)};
}

} // namespace HostStandin
