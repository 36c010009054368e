#pragma once

// The host's toolbar control: a row of icon buttons in a window of class "CustToolbar". A click on a button sends the
// toolbar's parent WM_COMMAND with the button's id; pointing at a button asks the parent for its tooltip (WM_NOTIFY
// with TTN_GETDISPINFOW and the button's id); a right click sends the parent WM_CONTEXTMENU with the toolbar's window
// and the point on the screen. Main thread only.

#include <host/custcontrols.h>

#include <memory>

namespace MaxSDK {
class QmaxDockingWinHostDelegate;
}

inline constexpr const MCHAR* CUSTTOOLBARWINDOWCLASS = u"CustToolbar";

enum ToolItemType { CTB_PUSHBUTTON = 0 };

/// An icon of the host's icon folder: "<type>_<index>.png" in the folder "icons" beside the program. A missing file
/// shows the index in a frame.
class HOST_API MaxBmpFileIcon {
public:
    MaxBmpFileIcon(const MCHAR* iconType, int iconIndex) : type(iconType), index(iconIndex) {}

    const MSTR& GetIconType() const { return type; }
    int GetIconIndex() const { return index; }
    /// Where the picture lies.
    MSTR GetFilePath() const;

private:
    MSTR type;
    int index;
};

/// A button to add to a toolbar. The toolbar takes over the icon.
struct ToolButtonItem {
    ToolButtonItem(ToolItemType type, MaxBmpFileIcon* icon, int imageWidth, int imageHeight, int buttonWidth,
                   int buttonHeight, int id, DWORD helpId = 0, const MCHAR* label = nullptr)
        : type(type),
          icon(icon),
          imageWidth(imageWidth),
          imageHeight(imageHeight),
          buttonWidth(buttonWidth),
          buttonHeight(buttonHeight),
          id(id),
          helpId(helpId),
          label(label ? label : u"") {}

    ToolItemType type;
    MaxBmpFileIcon* icon;
    int imageWidth;
    int imageHeight;
    int buttonWidth;
    int buttonHeight;
    int id;
    DWORD helpId;
    MSTR label;
};

class HOST_API ICustToolbar : public ICustomControl {
public:
    /// At the position, or at the end for -1. Each button is a child window with the item's id.
    virtual void AddTool(const ToolButtonItem& item, int position = -1) = 0;
    virtual void DeleteItemByID(int id) = 0;
    virtual int GetNumItems() = 0;
    /// -1 past the end.
    virtual int GetItemID(int index) = 0;
    /// The icon index of the button with the id, or -1.
    virtual int GetItemIconIndex(int id) = 0;
    /// A line above or below the buttons.
    virtual void SetTopBorder(BOOL on) = 0;
    virtual void SetBottomBorder(BOOL on) = 0;
    /// What a Qt docking host asks of the toolbar: its size. Lives as long as the toolbar's window.
    virtual MaxSDK::QmaxDockingWinHostDelegate* GetDockingDelegate() = 0;
};

/// Null for a window of another kind; the answer must be released.
HOST_API ICustToolbar* GetICustToolbar(HWND window);
/// Accepts null.
HOST_API void ReleaseICustToolbar(ICustToolbar* toolbar);

/// The sizes of the host's toolbars.
class HOST_API CUIFrameMgr {
public:
    /// Of an icon, in both directions.
    int GetImageSize() const;
    /// Of a button of the given size class; 0 is the usual one.
    int GetButtonWidth(int sizeClass = 0) const;
    int GetButtonHeight(int sizeClass = 0) const;
};

HOST_API CUIFrameMgr* GetCUIFrameMgr();
