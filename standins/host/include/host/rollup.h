#pragma once

// The control that stacks rollouts: dialog pages under title bars that open and close them. Main thread only.

#include <host/custcontrols.h>
#include <windows/dialogs.h>

inline constexpr LPCWSTR ROLLUPWINDOWCLASS = u"RollupWindow";

// Flags of a panel, beside APPENDROLL_CLOSED.
inline constexpr DWORD DONTAUTOCLOSE = 0x2;    ///< Stays open when the user closes all panels.
inline constexpr DWORD ROLLUP_NOBORDER = 0x10; ///< Has no title bar.

/// Panels are sorted by their category, and within one in the order of appending.
inline constexpr int ROLLUP_CAT_STANDARD = 5000;

/// An index that no panel has is ignored, or answered with a zero value.
class HOST_API IRollupWindow : public ICustomControl {
public:
    /// Creates the page at once, with `parameter` for its WM_INITDIALOG. Answers its index, or -1.
    virtual int AppendRollup(HINSTANCE module, LPCWSTR templateName, DLGPROC procedure, const MCHAR* title,
                             LPARAM parameter = 0, DWORD flags = 0, int category = ROLLUP_CAT_STANDARD) = 0;
    /// For a template that is no resource; `resourceId` is only what GetPanelResourceID answers.
    virtual int AppendRollup(const DialogTemplate& content, int resourceId, DLGPROC procedure, const MCHAR* title,
                             LPARAM parameter = 0, DWORD flags = 0, int category = ROLLUP_CAT_STANDARD) = 0;
    virtual void DeleteRollup(int index, int count) = 0;

    virtual int GetNumPanels() = 0;
    virtual HWND GetPanelDlg(int index) = 0;
    /// -1 for a window that is no page of this control.
    virtual int GetPanelIndex(HWND page) = 0;
    virtual int GetPanelResourceID(int index) = 0;
    virtual MSTR GetPanelTitle(int index) = 0;
    virtual void SetPanelTitle(int index, const MCHAR* title) = 0;
    /// The page of a closed or hidden panel gets no WM_PAINT.
    virtual BOOL IsPanelOpen(int index) = 0;
    virtual void SetPanelOpen(int index, BOOL open) = 0;

    /// Shows the control itself.
    virtual void Show() = 0;
    /// A hidden panel takes no room.
    virtual void Show(int index) = 0;
    virtual void Hide(int index) = 0;
    virtual BOOL IsPanelHidden(int index) = 0;

    /// The size that shows all panels as they are, without scrolling.
    virtual SIZE GetContentSize() = 0;
};

HOST_API IRollupWindow* GetIRollup(HWND window);
HOST_API void ReleaseIRollup(IRollupWindow* rollup);
