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

/// The host's own first page, which holds its common parameters.
inline constexpr Class_ID TAB_COMMON_ID(0x523d70d6, 0x64df4772);
/// Asked of the production renderer, which adds its pages with it.
inline constexpr Interface_ID TAB_DIALOG_OBJECT_INTERFACE_ID(0x313c6db9, 0x42890bb3);

/// A page of the tabbed dialog: a tab, and the rollouts that it shows.
class HOST_API ITabPage {
public:
    virtual Class_ID GetPageID() = 0;
    virtual MSTR GetName() = 0;
    /// Not to be released.
    virtual IRollupWindow* GetRollupWindow() = 0;

protected:
    ~ITabPage() = default;
};

/// Who asks to add pages, or whose pages are offered: a plug-in's tab.
class HOST_API ITabDialogPluginTab {
public:
    virtual SClass_ID SuperClassID() = 0;
    virtual Class_ID ClassID() = 0;

protected:
    ~ITabDialogPluginTab() = default;
};

class ITabbedDialog;

/// What a renderer gives the Render Setup dialog through GetInterface(TAB_DIALOG_OBJECT_INTERFACE_ID).
class HOST_API ITabDialogObject : public BaseInterface {
public:
    Interface_ID GetID() override { return TAB_DIALOG_OBJECT_INTERFACE_ID; }
    /// Called before the dialog is shown.
    virtual void AddTabToDialog(ITabbedDialog* dialog, ITabDialogPluginTab* tab) = 0;
    /// 0 refuses the tab, anything else takes it.
    virtual int AcceptTab(ITabDialogPluginTab* tab) = 0;
    /// After the dialog and the renderer's rollouts are there, and before the dialog closes.
    virtual void Activate(ITabbedDialog* dialog) = 0;
    virtual void Deactivate(ITabbedDialog* dialog) = 0;
};

class HOST_API ITabbedDialog {
public:
    virtual HWND GetHWnd() = 0;
    /// Not to be released; null for a page that does not exist. Page 0 is the host's "Common".
    virtual IRollupWindow* GetPageRollup(int page) = 0;

    /// Pages are ordered by `order`, and within one in the order of adding. Null while the dialog is shown, or for an
    /// id that it has. The procedure, help id and image are not used.
    virtual ITabPage* AddPage(const MCHAR* name, DLGPROC procedure, const Class_ID& id, ITabDialogPluginTab* tab,
                              int controlId, int width, int bottomMargin, int helpId, int order, int image) = 0;
    virtual int GetNbPages() = 0;
    /// Null for an index or id that it does not have.
    virtual ITabPage* GetPage(int index) = 0;
    virtual ITabPage* GetPage(const Class_ID& id) = 0;
    virtual ITabPage* CurrentPage() = 0;
    /// As a click on the tab; false for an id that it does not have.
    virtual bool Switch(const Class_ID& id) = 0;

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
