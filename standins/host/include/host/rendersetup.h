#pragma once

// The render-setup dialog (Interface::OpenRenderDialog). The scene takes over what it shows only when it is committed.

#include <host/publishing.h>
#include <host/rollup.h>

inline constexpr Interface_ID TAB_DIALOG_MANAGER_ID(0x46465ead, 0x006e3cbb);
inline constexpr Class_ID TAB_DIALOG_REND_ID(0x648636a0, 0x0e52086b);

// The check boxes of the rollout "Common Parameters" on its first page.
inline constexpr int IDC_RENDER_DISPLACEMENT = 1310;
inline constexpr int IDC_RENDER_HIDDEN = 1316;
inline constexpr int IDC_RENDER_ATMOSPHERICS = 1319;

class HOST_API ITabbedDialog {
public:
    virtual HWND GetHWnd() = 0;
    /// Not to be released; null for a page that does not exist.
    virtual IRollupWindow* GetPageRollup(int page) = 0;

protected:
    ~ITabbedDialog() = default;
};

/// GetCOREInterface(TAB_DIALOG_MANAGER_ID)
class HOST_API ITabbedDialogManager : public FPStaticInterface {
public:
    using FPStaticInterface::FPStaticInterface;

    /// Null unless that dialog is open.
    virtual ITabbedDialog* GetTabbedDialog(const Class_ID& dialog) = 0;
};
