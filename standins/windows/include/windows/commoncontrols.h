#pragma once

// The common controls: list view, trackbar, link and tooltip. They tell their parent what the user did with WM_NOTIFY
// (the id in the WPARAM, an NMHDR in the LPARAM), the trackbar with WM_HSCROLL (the control in the LPARAM).

#include <windows/api.h>
#include <windows/types.h>

inline constexpr LPCWSTR WC_LISTVIEWW = u"SysListView32";
inline constexpr LPCWSTR WC_LINK = u"SysLink";
inline constexpr LPCWSTR TRACKBAR_CLASSW = u"msctls_trackbar32";
inline constexpr LPCWSTR TOOLTIPS_CLASSW = u"tooltips_class32";

struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};

inline constexpr UINT NM_CLICK = -2U;
inline constexpr UINT NM_RETURN = -4U;

// Scroll bars

inline constexpr int SB_VERT = 1;
inline constexpr WORD SB_THUMBTRACK = 5;
inline constexpr WORD SB_BOTTOM = 7;

/// For the vertical bar of a multi-line edit control; shows in the style WS_VSCROLL.
WINDOWS_API BOOL ShowScrollBar(HWND window, int bar, BOOL show);

// List view

inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_EDITLABELS = 0x0200;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;

inline constexpr UINT LVM_GETBKCOLOR = 0x1000;
inline constexpr UINT LVM_SETBKCOLOR = 0x1001;
inline constexpr UINT LVM_GETITEMCOUNT = 0x1004;
inline constexpr UINT LVM_DELETEITEM = 0x1008;
inline constexpr UINT LVM_DELETEALLITEMS = 0x1009;
inline constexpr UINT LVM_GETNEXTITEM = 0x100C;
/// Fills a RECT with the row's place in the control.
inline constexpr UINT LVM_GETITEMRECT = 0x100E;
inline constexpr UINT LVM_GETEDITCONTROL = 0x1018;
inline constexpr UINT LVM_GETHEADER = 0x101F;
inline constexpr UINT LVM_SETITEMSTATE = 0x102B;
inline constexpr UINT LVM_GETITEMSTATE = 0x102C;
inline constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = 0x1036;
inline constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = 0x1037;
inline constexpr UINT LVM_SETITEMW = 0x104C;
inline constexpr UINT LVM_INSERTITEMW = 0x104D;
inline constexpr UINT LVM_INSERTCOLUMNW = 0x1061;
inline constexpr UINT LVM_GETITEMTEXTW = 0x1073;
inline constexpr UINT LVM_SETITEMTEXTW = 0x1074;
inline constexpr UINT LVM_EDITLABELW = 0x1076;
inline constexpr UINT HDM_GETITEMCOUNT = 0x1200;

inline constexpr UINT LVIF_TEXT = 0x1;
inline constexpr UINT LVIF_IMAGE = 0x2;
inline constexpr UINT LVIF_STATE = 0x8;
inline constexpr UINT LVIS_FOCUSED = 0x1;
inline constexpr UINT LVIS_SELECTED = 0x2;
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
inline constexpr UINT LVNI_FOCUSED = 0x1;
inline constexpr UINT LVNI_SELECTED = 0x2;

/// With check boxes, image 1 is the empty box and image 2 the checked one.
constexpr UINT INDEXTOSTATEIMAGEMASK(const UINT index) {
    return index << 12;
}

struct LVITEMW {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    LPWSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
};

inline constexpr UINT LVCF_FMT = 0x1;
inline constexpr UINT LVCF_WIDTH = 0x2;
inline constexpr UINT LVCF_TEXT = 0x4;
inline constexpr UINT LVCF_SUBITEM = 0x8;
inline constexpr int LVCFMT_LEFT = 0;

struct LVCOLUMNW {
    UINT mask = 0;
    int fmt = 0;
    int cx = 0;
    LPWSTR pszText = nullptr;
    int iSubItem = 0;
};

/// With an NMLISTVIEW.
inline constexpr UINT LVN_ITEMCHANGED = -101U;
/// With an NMLISTVIEW whose `iSubItem` is the column.
inline constexpr UINT LVN_COLUMNCLICK = -108U;
/// With an NMLVDISPINFOW, whose text is null when the edit was cancelled. Storing the text is left to the parent.
inline constexpr UINT LVN_ENDLABELEDITW = -176U;

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
};

struct NMLVDISPINFOW {
    NMHDR hdr;
    LVITEMW item;
};

// Trackbar

inline constexpr UINT TBM_GETPOS = 0x0400;
inline constexpr UINT TBM_GETRANGEMIN = 0x0401;
inline constexpr UINT TBM_GETRANGEMAX = 0x0402;
inline constexpr UINT TBM_SETPOS = 0x0405;
inline constexpr UINT TBM_SETRANGE = 0x0406;
inline constexpr UINT TBM_SETTICFREQ = 0x0414;
inline constexpr UINT TBM_SETPAGESIZE = 0x0415;
inline constexpr UINT TBM_GETPAGESIZE = 0x0416;

// Tooltip. Tools are whole windows (TTF_IDISHWND).

inline constexpr DWORD TTS_ALWAYSTIP = 0x01;
inline constexpr UINT TTF_IDISHWND = 0x001;
inline constexpr UINT TTF_SUBCLASS = 0x010;
inline constexpr UINT TTF_TRANSPARENT = 0x100;
inline constexpr UINT TTM_ACTIVATE = 0x0401;
inline constexpr UINT TTM_SETDELAYTIME = 0x0403;
inline constexpr UINT TTM_GETTOOLCOUNT = 0x040D;
inline constexpr UINT TTM_GETDELAYTIME = 0x0415;
inline constexpr UINT TTM_SETMAXTIPWIDTH = 0x0418;
inline constexpr UINT TTM_GETMAXTIPWIDTH = 0x0419;
inline constexpr UINT TTM_ADDTOOLW = 0x0432;
inline constexpr UINT TTM_DELTOOLW = 0x0433;
inline constexpr UINT TTM_UPDATETIPTEXTW = 0x0439;
inline constexpr WPARAM TTDT_AUTOPOP = 2;
inline constexpr WPARAM TTDT_INITIAL = 3;
inline constexpr UINT TTN_GETDISPINFOW = -530U;

struct TOOLINFOW {
    UINT cbSize = sizeof(TOOLINFOW);
    UINT uFlags = 0;
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    HINSTANCE hinst = nullptr;
    LPWSTR lpszText = nullptr;
};

struct NMTTDISPINFOW {
    NMHDR hdr;
    LPWSTR lpszText;
    WCHAR szText[80];
};
