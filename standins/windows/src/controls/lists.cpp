#include "standins/windows/src/controls/standardcontrols.h"
#include "standins/windows/src/gui/toolkit.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/controls.h>
#include <windows/text.h>
#include <windows/window.h>

#include <algorithm>
#include <wx/choice.h>
#include <wx/listbox.h>

namespace WindowsStandin {

namespace {

static_assert(CB_ERR == wxNOT_FOUND && LB_ERR == wxNOT_FOUND);
constexpr LRESULT NO_ITEM = wxNOT_FOUND;

/// The numbers that a combo box and a list box have for the same requests.
struct ItemMessages {
    UINT add, insert, remove, clear, count, text, textLength, data, setData;
};

constexpr ItemMessages COMBO_BOX_MESSAGES = {CB_ADDSTRING,    CB_INSERTSTRING, CB_DELETESTRING,
                                             CB_RESETCONTENT, CB_GETCOUNT,     CB_GETLBTEXT,
                                             CB_GETLBTEXTLEN, CB_GETITEMDATA,  CB_SETITEMDATA};
constexpr ItemMessages LIST_BOX_MESSAGES = {LB_ADDSTRING,    LB_INSERTSTRING, LB_DELETESTRING,
                                            LB_RESETCONTENT, LB_GETCOUNT,     LB_GETTEXT,
                                            LB_GETTEXTLEN,   LB_GETITEMDATA,  LB_SETITEMDATA};

/// Texts with a value each.
template <class Widget, const ItemMessages& MESSAGES>
class ItemList : public WidgetView<Widget> {
public:
    using WidgetView<Widget>::WidgetView;

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        const int index = static_cast<int>(wParam);
        switch (message) {
        case MESSAGES.add:
            return insert(count(), pointerIn<const WCHAR>(lParam));
        case MESSAGES.insert:
            return insert(index == -1 ? count() : index, pointerIn<const WCHAR>(lParam));
        case MESSAGES.remove:
            return has(index) ? remove(index) : NO_ITEM;
        case MESSAGES.clear:
            items.clear();
            this->control.Clear();
            return 0;
        case MESSAGES.count:
            return count();
        case MESSAGES.text:
            return has(index) ? copyToBuffer(items[index].text, pointerIn<WCHAR>(lParam), INT_MAX) : NO_ITEM;
        case MESSAGES.textLength:
            return has(index) ? std::ssize(items[index].text) : NO_ITEM;
        case MESSAGES.data:
            return has(index) ? items[index].data : NO_ITEM;
        case MESSAGES.setData:
            if (has(index)) {
                items[index].data = lParam;
            }
            return has(index) ? TRUE : NO_ITEM;
        default:
            return View::onMessage(message, wParam, lParam);
        }
    }

    /// The selected item's text; it cannot be set.
    std::u16string text() const override { return has(current()) ? items[current()].text : std::u16string(); }
    void setText(const std::u16string&) override {}

protected:
    struct Item {
        std::u16string text;
        LPARAM data = 0;
    };

    int count() const { return static_cast<int>(items.size()); }
    bool has(const int index) const { return index >= 0 && index < count(); }
    virtual int current() const { return this->control.GetSelection(); }

    std::vector<Item> items;

private:
    LRESULT insert(const int index, const LPCWSTR text) {
        if (index < 0 || index > count()) {
            return NO_ITEM;
        }
        items.insert(items.begin() + index, {std::u16string(textOrEmpty(text))});
        this->control.Insert(toToolkit(items[index].text), index);
        return index;
    }

    LRESULT remove(const int index) {
        items.erase(items.begin() + index);
        this->control.Delete(index);
        return count();
    }
};

class ComboBox final : public ItemList<wxChoice, COMBO_BOX_MESSAGES> {
public:
    explicit ComboBox(const ViewRequest& request) : ItemList(request, new wxChoice(request.parent, wxID_ANY)) {}

    void connect() override {
        on(control, wxEVT_CHOICE, [this](wxCommandEvent&) { sendCommand(CBN_SELCHANGE); });
        watchDropDown(control, [view = weak_from_this()](const DropDownChange change) {
            const auto self = std::static_pointer_cast<ComboBox>(view.lock());
            if (self && IsWindow(self->window())) {
                self->report(change);
            }
        });
    }

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        const int index = static_cast<int>(wParam);
        switch (message) {
        case CB_GETCURSEL:
            return current();
        case CB_SETCURSEL:
            control.SetSelection(has(index) ? index : wxNOT_FOUND);
            return current();
        case CB_SELECTSTRING:
            return selectByPrefix(has(index) ? index + 1 : 0, textOrEmpty(pointerIn<const WCHAR>(lParam)));
        default:
            return ItemList::onMessage(message, wParam, lParam);
        }
    }

private:
    /// As on the platform: the focus comes before the list drops down, and a choice before the list closes up.
    void report(const DropDownChange change) {
        switch (change) {
        case DropDownChange::FOCUS_IN:
            sendCommand(CBN_SETFOCUS);
            break;
        case DropDownChange::FOCUS_OUT:
            sendCommand(CBN_KILLFOCUS);
            break;
        case DropDownChange::DROPPED:
            sendCommand(CBN_DROPDOWN);
            break;
        case DropDownChange::CLOSED:
            control.CallAfter([view = weak_from_this()] {
                if (const std::shared_ptr<View> self = view.lock(); self && IsWindow(self->window())) {
                    std::static_pointer_cast<ComboBox>(self)->sendCommand(CBN_CLOSEUP);
                }
            });
            break;
        }
    }

    /// Searches to the end, and on from the beginning.
    LRESULT selectByPrefix(const int first, const std::u16string_view prefix) {
        for (int step = 0; step < count(); ++step) {
            const int index = (first + step) % count();
            if (equalIgnoringCase(std::u16string_view(items[index].text).substr(0, prefix.size()), prefix)) {
                control.SetSelection(index);
                return index;
            }
        }
        return NO_ITEM;
    }
};

long listBoxStyle(const DWORD style) {
    return style & LBS_EXTENDEDSEL ? wxLB_EXTENDED : style & LBS_MULTIPLESEL ? wxLB_MULTIPLE : wxLB_SINGLE;
}

class ListBox final : public ItemList<wxListBox, LIST_BOX_MESSAGES> {
public:
    explicit ListBox(const ViewRequest& request)
        : ItemList(request, new wxListBox(request.parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                          listBoxStyle(request.style))),
          notifies(request.style & LBS_NOTIFY) {}

    void connect() override {
        if (notifies) {
            on(control, wxEVT_LISTBOX, [this](wxCommandEvent&) { sendCommand(LBN_SELCHANGE); });
            on(control, wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { sendCommand(LBN_DBLCLK); });
        }
    }

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        const int index = static_cast<int>(wParam);
        const bool isMultiple = control.HasMultipleSelection();
        switch (message) {
        case LB_GETCURSEL:
            return current();
        case LB_SETCURSEL:
            return isMultiple ? NO_ITEM : selectOnly(index);
        case LB_GETSEL:
            return has(index) ? control.IsSelected(index) : NO_ITEM;
        case LB_SETSEL:
            return isMultiple ? select(static_cast<int>(lParam), wParam != 0) : NO_ITEM;
        case LB_GETSELCOUNT:
            return isMultiple ? LRESULT(selection().size()) : NO_ITEM;
        case LB_GETSELITEMS:
            return isMultiple ? copySelection(pointerIn<int>(lParam), index) : NO_ITEM;
        default:
            return ItemList::onMessage(message, wParam, lParam);
        }
    }

private:
    wxArrayInt selection() const {
        wxArrayInt indices;
        control.GetSelections(indices);
        return indices;
    }

    int current() const override {
        const wxArrayInt indices = selection();
        return indices.empty() ? wxNOT_FOUND : indices[0];
    }

    LRESULT selectOnly(const int index) {
        if (has(index) || index == -1) {
            control.SetSelection(index);
        }
        return has(index) ? index : NO_ITEM;
    }

    /// The index -1 stands for all items.
    LRESULT select(const int index, const bool isSelected) {
        for (int i = 0; i < count(); ++i) {
            if (i == index || index == -1) {
                isSelected ? control.Select(i) : control.Deselect(i);
            }
        }
        return has(index) || index == -1 ? 0 : NO_ITEM;
    }

    LRESULT copySelection(int* buffer, const int capacity) const {
        const wxArrayInt indices = selection();
        const int copied = std::clamp(capacity, 0, static_cast<int>(indices.size()));
        std::copy_n(indices.begin(), copied, buffer);
        return copied;
    }

    bool notifies;
};

} // namespace

std::shared_ptr<View> newComboBox(const ViewRequest& request) {
    return std::make_shared<ComboBox>(request);
}

std::shared_ptr<View> newListBox(const ViewRequest& request) {
    return std::make_shared<ListBox>(request);
}

} // namespace WindowsStandin
