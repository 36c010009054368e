#pragma once

// Colour pickers. Swatches open the picker of the first plug-in class of COLPICK_CLASS_ID, or else a plain one of the
// host's own. Colours are linear; a DWORD holds red in its lowest byte. Main thread only.

#include <host/animatable.h>
#include <host/color.h>
#include <host/math.h>
#include <windows/messageids.h>

/// Tells the owner of a picker for an object's colour what was chosen, as a DWORD in the WPARAM.
inline constexpr UINT WM_ADD_COLOR = WM_USER + 2321;

/// Hears what the user does in a picker.
class HOST_API HSVCallback {
public:
    virtual ~HSVCallback() = default;

    /// These two enclose the changes of one edit.
    virtual void ButtonDown() {}
    virtual void ButtonUp(BOOL /*accept*/) {}
    virtual void ColorChanged(DWORD /*color*/, BOOL /*buttonUp*/) {}
    virtual void ColorChanged(AColor /*color*/, BOOL /*buttonUp*/) {}
    /// The picker's window is going. The host deletes the picker later.
    virtual void BeingDestroyed(IPoint2 position) = 0;
    virtual void OnOK(const AColor& /*shownColor*/) {}
    virtual void OnCancel() {}
};

/// A modeless picker.
class HOST_API ColorPicker {
public:
    virtual ~ColorPicker() = default;

    /// Changes the edited colour.
    virtual void ModifyColor(DWORD color) = 0;
    virtual void ModifyColor(AColor color) = 0;
    /// Begins to edit another colour.
    virtual void SetNewColor(AColor color, const MCHAR* name) = 0;
    virtual void SetNewColor(DWORD color, const MCHAR* name) = 0;
    virtual DWORD GetColor() = 0;
    virtual AColor GetAColor() = 0;
    virtual IPoint2 GetPosition() = 0;
    virtual RECT GetRect() = 0;
    /// Calls BeingDestroyed and closes the window.
    virtual void Disconnect() = 0;
    virtual void InstallNewCB(AColor color, HSVCallback* callback, const MCHAR* name) = 0;
    virtual void InstallNewCB(DWORD color, HSVCallback* callback, const MCHAR* name) = 0;
    virtual void RefreshUI() = 0;
};

/// What the descriptor of a colour-picker plug-in creates. A null position leaves the place to the picker.
class HOST_API ColPick : public InterfaceServer {
public:
    /// These answer whether the user confirmed.
    virtual INT_PTR ModalColorPicker(HWND owner, AColor* color, IPoint2* position, HSVCallback* callback,
                                     const MCHAR* name) = 0;
    virtual INT_PTR ModalColorPicker(HWND owner, DWORD* color, IPoint2* position, HSVCallback* callback,
                                     const MCHAR* name) = 0;
    virtual ColorPicker* CreateColorPicker(HWND owner, AColor color, IPoint2* position, HSVCallback* callback,
                                           const MCHAR* name, BOOL isObjectColor = FALSE) = 0;
    virtual ColorPicker* CreateColorPicker(HWND owner, DWORD color, IPoint2* position, HSVCallback* callback,
                                           const MCHAR* name, BOOL isObjectColor = FALSE) = 0;
    virtual const MCHAR* ClassName() = 0;
    virtual Class_ID ClassID() = 0;
    virtual void DeleteThis() = 0;
    virtual INT_PTR Execute(int command, ULONG_PTR arg1 = 0, ULONG_PTR arg2 = 0, ULONG_PTR arg3 = 0) = 0;
};
