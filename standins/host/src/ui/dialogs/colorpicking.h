#pragma once

#include <host/colorpicker.h>

#include <memory>

namespace HostStandin {

/// The one modeless colour picker, which serves one client at a time.
class ColorPicking {
public:
    static ColorPicking& get();

    void open(HSVCallback& client, HWND owner, const AColor& color, const MSTR& name);

    // These do nothing unless the picker serves this client.
    void update(const HSVCallback& client, const AColor& color);
    void close(const HSVCallback& client);
    /// The picker is closing by itself, from inside its own code: it is deleted later.
    void forget(const HSVCallback& client);

    /// Lets go of all that came from a plug-in.
    void reset();

private:
    struct DeleteThis {
        void operator()(ColPick* plugin) const { plugin->DeleteThis(); }
    };

    std::unique_ptr<ColPick, DeleteThis> plugin;
    std::unique_ptr<ColorPicker> picker;
    HSVCallback* currentClient = nullptr;
    HWND currentOwner = nullptr;
};

/// The host's own picker.
std::unique_ptr<ColorPicker> newPlainPicker(HWND owner, const AColor& color, HSVCallback& client, const MSTR& name);

/// Rounds to 8 bits a channel.
COLORREF packColor(const Color& color);
/// Applies the display gamma, if that is enabled.
Color toDisplay(const Color& linear);

} // namespace HostStandin
