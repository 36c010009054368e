#include "standins/windows/src/controls/standardcontrols.h"
#include "standins/windows/src/gdi/objects.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/controls.h>
#include <windows/toolkit.h>
#include <windows/window.h>

#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace WindowsStandin {

namespace {

constexpr UINT UNCHECKED = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT CHECKED = INDEXTOSTATEIMAGEMASK(2);

long listViewStyle(const DWORD style) {
    return wxLC_REPORT | wxBORDER_SIMPLE | (style & LVS_SINGLESEL ? wxLC_SINGLE_SEL : 0) |
           (style & LVS_EDITLABELS ? wxLC_EDIT_LABELS : 0);
}

long toolkitState(const UINT state) {
    static_assert(LVNI_FOCUSED == LVIS_FOCUSED && LVNI_SELECTED == LVIS_SELECTED);
    return (state & LVIS_FOCUSED ? wxLIST_STATE_FOCUSED : 0) | (state & LVIS_SELECTED ? wxLIST_STATE_SELECTED : 0);
}

/// Has no header window of its own: it answers for its header.
class ListView final : public WidgetView<wxListCtrl> {
public:
    explicit ListView(const ViewRequest& request)
        : WidgetView(request, new wxListCtrl(request.parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                             listViewStyle(request.style))) {}

    void connect() override {
        for (const auto& change : {wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_DESELECTED, wxEVT_LIST_ITEM_CHECKED,
                                   wxEVT_LIST_ITEM_UNCHECKED}) {
            on(control, change, [this](wxListEvent& event) { notify(LVN_ITEMCHANGED, event.GetIndex(), 0); });
        }
        on(control, wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) {
            if (event.GetColumn() >= 0) {
                notify(LVN_COLUMNCLICK, -1, event.GetColumn());
            }
        });
        on(control, wxEVT_LIST_BEGIN_LABEL_EDIT, [this](wxListEvent&) { forwardFromEditor(EN_SETFOCUS); });
        on(control, wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& event) { onEndLabelEdit(event); });
    }

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        const int index = static_cast<int>(wParam);
        switch (message) {
        case LVM_GETHEADER:
            return reinterpret_cast<LRESULT>(window());
        case HDM_GETITEMCOUNT:
            return control.GetColumnCount();
        case LVM_INSERTCOLUMNW:
            return insertColumn(index, *pointerIn<const LVCOLUMNW>(lParam));
        case LVM_GETITEMCOUNT:
            return control.GetItemCount();
        case LVM_INSERTITEMW:
            return insertRow(*pointerIn<const LVITEMW>(lParam));
        case LVM_DELETEITEM:
            cancelLabelEdit();
            return has(index) && silently([&] { return control.DeleteItem(index); });
        case LVM_DELETEALLITEMS:
            cancelLabelEdit();
            return silently([&] { return control.DeleteAllItems(); });
        case LVM_SETITEMW:
            return setItem(*pointerIn<const LVITEMW>(lParam));
        case LVM_SETITEMTEXTW:
            return setCell(index, *pointerIn<const LVITEMW>(lParam));
        case LVM_GETITEMTEXTW:
            return readCell(index, *pointerIn<LVITEMW>(lParam));
        case LVM_SETITEMSTATE:
            return setState(index, *pointerIn<const LVITEMW>(lParam));
        case LVM_GETITEMSTATE:
            return has(index) ? stateOf(index) & lParam : 0;
        case LVM_GETNEXTITEM:
            return index >= -1 && has(index + 1) ? control.GetNextItem(index, wxLIST_NEXT_ALL, toolkitState(lParam))
                                                 : -1;
        case LVM_GETITEMRECT:
            return readRect(index, *pointerIn<RECT>(lParam));
        case LVM_SETEXTENDEDLISTVIEWSTYLE:
            return setExtendedStyle(wParam != 0 ? wParam : ~DWORD(), lParam);
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            return extendedStyle;
        case LVM_SETBKCOLOR:
            control.SetBackgroundColour(toToolkitColor(lParam));
            return TRUE;
        case LVM_GETBKCOLOR:
            return fromToolkitColor(control.GetBackgroundColour());
        case LVM_EDITLABELW:
            return editLabel(index);
        case LVM_GETEDITCONTROL:
            return editor();
        default:
            return View::onMessage(message, wParam, lParam);
        }
    }

private:
    bool has(const int row) const { return row >= 0 && row < control.GetItemCount(); }
    bool has(const int row, const int column) const {
        return has(row) && column >= 0 && column < control.GetColumnCount();
    }

    /// The widget also reports the changes that code makes.
    template <class Change>
    std::invoke_result_t<Change> silently(const Change& change) {
        const wxEventBlocker blocker(&control);
        return change();
    }

    void notify(const UINT code, const long row, const int column) const {
        NMLISTVIEW notification = {.hdr = {}, .iItem = static_cast<int>(row), .iSubItem = column};
        sendNotification(code, notification.hdr);
    }

    LRESULT insertColumn(const int index, const LVCOLUMNW& column) {
        return control.InsertColumn(index, toToolkit(column.mask & LVCF_TEXT ? textOrEmpty(column.pszText) : u""),
                                    wxLIST_FORMAT_LEFT, column.mask & LVCF_WIDTH ? column.cx : wxLIST_AUTOSIZE);
    }

    LRESULT insertRow(LVITEMW item) {
        if (item.iItem < 0 || control.GetColumnCount() == 0) {
            return -1;
        }
        item.iItem = static_cast<int>(control.InsertItem(std::min(item.iItem, control.GetItemCount()), wxString()));
        setItem(item);
        return item.iItem;
    }

    bool setItem(const LVITEMW& item) {
        return (!(item.mask & LVIF_TEXT) || setCell(item.iItem, item)) &&
               (!(item.mask & LVIF_STATE) || setState(item.iItem, item));
    }

    bool setCell(const int row, const LVITEMW& item) {
        return has(row, item.iSubItem) && control.SetItem(row, item.iSubItem, toToolkit(textOrEmpty(item.pszText)));
    }

    int readCell(const int row, const LVITEMW& item) const {
        const wxString text = has(row, item.iSubItem) ? control.GetItemText(row, item.iSubItem) : wxString();
        return copyToBuffer(fromToolkit(text), item.pszText, item.cchTextMax);
    }

    bool readRect(const int row, RECT& rect) const {
        wxRect area;
        if (!has(row) || !control.GetItemRect(row, area)) {
            return false;
        }
        rect = {area.x, area.y, area.x + area.width, area.y + area.height};
        return true;
    }

    UINT stateOf(const int row) const {
        const UINT image = !control.HasCheckBoxes() ? 0 : control.IsItemChecked(row) ? CHECKED : UNCHECKED;
        return image | (control.GetItemState(row, wxLIST_STATE_FOCUSED) ? LVIS_FOCUSED : 0) |
               (control.GetItemState(row, wxLIST_STATE_SELECTED) ? LVIS_SELECTED : 0);
    }

    bool setState(const int row, const LVITEMW& item) {
        if (has(row)) {
            silently([&] {
                if (item.stateMask & LVIS_STATEIMAGEMASK) {
                    control.CheckItem(row, (item.state & LVIS_STATEIMAGEMASK) == CHECKED);
                }
                control.SetItemState(row, toolkitState(item.state), toolkitState(item.stateMask));
            });
        }
        return has(row);
    }

    DWORD setExtendedStyle(const DWORD mask, const DWORD style) {
        const DWORD previous = std::exchange(extendedStyle, (extendedStyle & ~mask) | (style & mask));
        control.EnableCheckBoxes(extendedStyle & LVS_EX_CHECKBOXES);
        return previous;
    }

    LRESULT editor() const { return reinterpret_cast<LRESULT>(GetHwndOf(control.GetEditControl())); }

    void focusRow(const long row) {
        silently([&] { control.SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED); });
    }

    LRESULT editLabel(const int row) {
        cancelLabelEdit();
        if (!has(row)) {
            return 0;
        }
        focusRow(row);
        control.EnsureVisible(row);
        control.EditLabel(row);
        return editor();
    }

    void cancelLabelEdit() {
        if (control.GetEditControl()) {
            control.EndEditLabel(true);
        }
    }

    /// The list view passes its edit control's notifications on, under that control's own id.
    void forwardFromEditor(const WORD notification) const {
        constexpr int EDITOR_ID = 1;
        SendMessageW(GetParent(window()), WM_COMMAND, MAKEWPARAM(EDITOR_ID, notification), editor());
    }

    void onEndLabelEdit(wxListEvent& event) {
        std::u16string text = fromToolkit(event.GetLabel());
        NMLVDISPINFOW notification = {.hdr = {},
                                      .item = {.mask = LVIF_TEXT,
                                               .iItem = static_cast<int>(event.GetIndex()),
                                               .pszText = event.IsEditCancelled() ? nullptr : text.data()}};
        focusRow(event.GetIndex());
        event.Veto();
        sendNotification(LVN_ENDLABELEDITW, notification.hdr);
        forwardFromEditor(EN_KILLFOCUS);
    }

    DWORD extendedStyle = 0;
};

} // namespace

std::shared_ptr<View> newListView(const ViewRequest& request) {
    return std::make_shared<ListView>(request);
}

} // namespace WindowsStandin
