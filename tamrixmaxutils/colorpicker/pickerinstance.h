#pragma once

#include "tamrixlib/math/rgb.h"
#include "tamrixlibwx/colorpicker/colorpicker.h"

#include <host/colorpicker.h>

#include <wx/weakref.h>

namespace Tamrix {

/// Red in the lowest byte. Packing clamps and rounds; unpacking gives an alpha of 1.
DWORD packColor(const AColor& color);
/// The inverse of packColor, up to rounding.
AColor unpackColor(DWORD packed);

/// One open picker: our dialog, which shows display colours, as the host wants it, with linear ones.
class PickerInstance final : public ::ColorPicker {
public:
    struct Mode {
        /// The callback hears AColors, not DWORDs.
        bool aColorMode = false;
        /// The callback hears no edits; "Add color" sends WM_ADD_COLOR to the owner.
        bool objectColorMode = false;
    };

    /// Without a position it opens where the last picker was closed.
    PickerInstance(HWND owner, const AColor& color, const IPoint2* position, HSVCallback* callback, const MCHAR* name,
                   Mode mode);
    ~PickerInstance() override;

    void showModeless();
    /// Answers whether the user confirmed.
    bool showModal();

    void ModifyColor(DWORD color) override;
    void ModifyColor(AColor color) override;
    void SetNewColor(AColor color, const MCHAR* name) override;
    void SetNewColor(DWORD color, const MCHAR* name) override;
    DWORD GetColor() override { return packColor(currentColor); }
    AColor GetAColor() override { return currentColor; }
    IPoint2 GetPosition() override;
    RECT GetRect() override;
    void Disconnect() override;
    void InstallNewCB(AColor color, HSVCallback* newCallback, const MCHAR* name) override;
    void InstallNewCB(DWORD color, HSVCallback* newCallback, const MCHAR* name) override;
    void RefreshUI() override;

private:
    void connectDialog();
    void destroyDialog();
    void showColor(const AColor& color);

    void onColorChanged(const Rgb& shown, bool buttonUp);
    void onAccept(const Rgb& shown);
    void onClose();
    /// The callback hears this once, and nothing after it.
    void reportEnd();
    void setTyping(bool isTyping);

    /// Who hears of edits. Where nobody does, a callback that ignores them.
    HSVCallback& listener() const;
    AColor toLinear(const Rgb& shown) const;

    HWND ownerWindow;
    /// Null once it has closed; the host may keep this object for longer.
    wxWeakRef<Wx::ColorPicker> dialog;
    wxRect lastRect;
    HSVCallback* callback;
    Mode mode;
    bool accepted = false;
    bool typing = false;

    AColor referenceColor;
    AColor currentColor;
    Rgb lastDisplayColor;
    /// The callback is being told of a change, which it may echo.
    bool notifying = false;
};

} // namespace Tamrix
