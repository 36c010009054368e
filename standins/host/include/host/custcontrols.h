#pragma once

// The host's own controls: edit field, spinner, button and colour swatch. They tell their parent what the user did,
// with their id in the low word of the WPARAM. Main thread only.

#include <host/color.h>
#include <host/paramdesc.h>
#include <windows/dialogtemplate.h>
#include <windows/messageids.h>

class ReferenceTarget;

inline constexpr LPCWSTR CUSTEDITWINDOWCLASS = u"CustEdit";
inline constexpr LPCWSTR SPINNERWINDOWCLASS = u"SpinnerControl";
inline constexpr LPCWSTR CUSTBUTTONWINDOWCLASS = u"CustButton";
inline constexpr LPCWSTR COLORSWATCHWINDOWCLASS = u"ColorSwatch";

/// The high word is TRUE during a drag, and the LPARAM is the ISpinnerControl.
inline constexpr UINT CC_SPINNER_CHANGE = WM_USER + 600;
inline constexpr UINT CC_SPINNER_BUTTONDOWN = WM_USER + 601;
/// The high word is FALSE when the drag was cancelled.
inline constexpr UINT CC_SPINNER_BUTTONUP = WM_USER + 602;
/// The high word is TRUE for the last change of a drag, and the LPARAM is the IColorSwatch.
inline constexpr UINT CC_COLOR_CHANGE = WM_USER + 603;
inline constexpr UINT CC_COLOR_BUTTONDOWN = WM_USER + 609;
/// The high word is FALSE when the drag was cancelled.
inline constexpr UINT CC_COLOR_BUTTONUP = WM_USER + 610;
/// The swatch's colour picker has gone.
inline constexpr UINT CC_COLOR_CLOSE = WM_USER + 611;
/// The user has pressed Enter in an edit field, or left it after typing.
inline constexpr UINT WM_CUSTEDIT_ENTER = WM_USER + 685;
/// A notification code of WM_COMMAND, from a button that was asked for it. A left click sends BN_CLICKED.
inline constexpr WORD BN_RIGHTCLICK = 8183;

/// An interface stays usable until it is released, also when its window has gone.
class HOST_API ICustomControl {
public:
    virtual HWND GetHwnd() = 0;
    virtual void Enable(BOOL on = TRUE) = 0;
    void Disable() { Enable(FALSE); }
    virtual BOOL IsEnabled() = 0;
    virtual void SetTooltip(bool on, const MCHAR* text) = 0;
    /// What the ReleaseI... functions do.
    virtual void Release() = 0;

protected:
    virtual ~ICustomControl() = default;
};

class HOST_API ICustEdit : public ICustomControl {
public:
    virtual void GetText(MSTR& text) const = 0;
    virtual void SetText(const MCHAR* text) = 0;
    virtual BOOL HasFocus() = 0;
};

/// The arrows beside an edit field. A click steps, a drag slides, a right click goes to the value nearest zero and,
/// with Ctrl, to the reset value. The two are enabled together, and the field shares the spinner's tooltip.
class HOST_API ISpinnerControl : public ICustomControl {
public:
    virtual void LinkToEdit(HWND edit, EditSpinnerType type) = 0;

    virtual float GetFVal() = 0;
    virtual int GetIVal() = 0;
    /// Keeps the value within the limits, and ends an indeterminate state.
    virtual void SetValue(float value, BOOL notify) = 0;
    virtual void SetValue(int value, BOOL notify) = 0;
    virtual void SetLimits(float low, float high, BOOL limitCurValue = TRUE) = 0;
    virtual void SetLimits(int low, int high, BOOL limitCurValue = TRUE) = 0;
    virtual void SetResetValue(float value) = 0;
    virtual void SetResetValue(int value) = 0;

    /// The size of a step, unless it is scaled automatically: to a hundredth of the value.
    virtual void SetScale(float step) = 0;
    virtual void SetAutoScale(BOOL on = TRUE) = 0;
    /// An indeterminate spinner shows an empty field.
    virtual void SetIndeterminate(BOOL on = TRUE) = 0;
    virtual BOOL IsIndeterminate() = 0;
    /// Marks a value that has a key at the current time.
    virtual void SetKeyBrackets(BOOL on) = 0;
    /// Shows the key brackets while the controller of the animatable's sub-anim `subNum` has a key at the current
    /// time, and none for a sub-anim of -1 or one without a controller.
    virtual void UpdateEnableState(Animatable* anim, int subNum) = 0;
};

inline constexpr int OWNER_MTL_TEX = 2;

/// Lets materials and maps be dragged from and onto a button. A drop shares the object, inside an undo step.
class HOST_API DADMgr : public InterfaceServer {
public:
    /// The super class of what can be dragged from `source`.
    virtual SClass_ID GetDragType(HWND source, POINT point) = 0;
    virtual BOOL OkToDrop(ReferenceTarget* dropThis, HWND source, HWND target, POINT point, SClass_ID type,
                          BOOL isNew = FALSE) = 0;
    virtual int SlotOwner() { return OWNER_MTL_TEX; }
    virtual ReferenceTarget* GetInstance(HWND source, POINT point, SClass_ID type) = 0;
    /// "Clear" in the button's menu drops null.
    virtual void Drop(ReferenceTarget* dropThis, HWND target, POINT point, SClass_ID type) = 0;
    /// Whether `GetInstance` makes a new object for each drag.
    virtual BOOL IsNew(HWND /*source*/, POINT /*point*/, SClass_ID /*type*/) { return FALSE; }
    /// A drag that ends in the window where it started.
    virtual void LocalDragAndDrop(HWND /*window*/, POINT /*start*/, POINT /*end*/) {}
};

namespace MaxSDK {
/// Ends a drag that a plug-in ran itself from `source`, with the mouse released at (x, y) of `source`'s client area:
/// what `manager` offers is dropped on the material or map button, or on the node of a viewport, under that point.
/// Answers 1 when it was dropped, and 0 when nothing there takes it.
HOST_API int EndDragDrop(HWND source, DADMgr* manager, POINT start, SClass_ID type, int x, int y, DWORD flags);
} // namespace MaxSDK

enum CustButType { CBT_PUSH, CBT_CHECK };

class HOST_API ICustButton : public ICustomControl {
public:
    virtual void GetText(MSTR& text) const = 0;
    virtual void SetText(const MCHAR* text) = 0;
    /// A check button is pressed and released in turn, before the click is reported.
    virtual void SetType(CustButType type) = 0;
    virtual BOOL IsChecked() = 0;
    virtual void SetCheck(BOOL checked) = 0;
    /// Whether the button shows in the highlight colour while it is pressed.
    virtual void SetCheckHighlight(BOOL on) = 0;
    virtual void SetRightClickNotify(BOOL on) = 0;
    /// Not owned.
    virtual void SetDADMgr(DADMgr* manager) = 0;
    virtual DADMgr* GetDADMgr() = 0;
};

/// Holds a linear colour and shows it with the display gamma. A click opens the current colour picker.
class HOST_API IColorSwatch : public ICustomControl {
public:
    virtual AColor GetAColor() = 0;
    virtual void SetAColor(const AColor& color, BOOL notify = FALSE) = 0;
    virtual COLORREF GetColor() = 0;
    virtual void SetColor(COLORREF color, BOOL notify = FALSE) = 0;
    /// For the picker's title.
    virtual void SetName(const MCHAR* name) = 0;
};

// These answer null for a window of another kind. Every other answer must be released.
HOST_API ICustEdit* GetICustEdit(HWND window);
HOST_API ISpinnerControl* GetISpinner(HWND window);
HOST_API ICustButton* GetICustButton(HWND window);
HOST_API IColorSwatch* GetIColorSwatch(HWND window);
HOST_API IColorSwatch* GetIColorSwatch(HWND window, const AColor& color, const MCHAR* name);

// These accept null.
HOST_API void ReleaseICustEdit(ICustEdit* edit);
HOST_API void ReleaseISpinner(ISpinnerControl* spinner);
HOST_API void ReleaseICustButton(ICustButton* button);
HOST_API void ReleaseIColorSwatch(IColorSwatch* swatch);

namespace Dlg {

HOST_API DialogItem custEdit(int id);
/// An edit field with its arrows.
HOST_API DialogItem spinner(int editId, int spinId);
HOST_API DialogItem custButton(int id, std::u16string caption = {});
/// A square custom button, such as "+" or the one for a map beside a value.
HOST_API DialogItem smallButton(int id, std::u16string caption = {});
HOST_API DialogItem colorSwatch(int id);

} // namespace Dlg
