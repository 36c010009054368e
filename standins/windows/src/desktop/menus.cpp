#include "standins/windows/src/desktop/scripteduser.h"
#include "standins/windows/src/gui/handletable.h"
#include "standins/windows/src/gui/toolkit.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/controlclass.h>
#include <windows/menus.h>
#include <windows/messages.h>

#include <wx/menu.h>
#include <wx/popupwin.h>

using namespace WindowsStandin;

namespace {

struct MenuItem {
    UINT flags;
    UINT_PTR command;
    std::u16string label;
};

using Menu = std::vector<MenuItem>;

/// Answers the chosen item's index, or one beyond the items.
std::size_t show(const Menu& items, const wxPoint screenPoint, const HWND owner) {
    constexpr int FIRST_ID = wxID_HIGHEST + 1;
    wxMenu menu;
    int id = FIRST_ID;
    for (const MenuItem& item : items) {
        if (item.flags & MF_SEPARATOR) {
            menu.AppendSeparator();
        } else {
            // The toolkit takes an empty label for the wish for a stock one.
            const wxString label = item.label.empty() ? wxString(" ") : toToolkit(item.label);
            wxMenuItem* entry =
                menu.Append(id, label, wxString(), item.flags & MF_CHECKED ? wxITEM_CHECK : wxITEM_NORMAL);
            entry->Enable(!(item.flags & MF_GRAYED));
            if (entry->IsCheckable()) {
                entry->Check();
            }
        }
        ++id;
    }

    // The toolkit pops menus up only over a window that is on the screen.
    std::optional<wxPopupWindow> anchor;
    wxWindow* parent = topLevelWidgetOf(owner);
    if (!parent || !parent->IsShown() || !parent->IsEnabled()) {
        parent = &anchor.emplace(nullptr);
        anchor->SetSize(wxRect(screenPoint, wxSize(1, 1)));
        anchor->Show();
    }
    const int chosen = parent->GetPopupMenuSelectionFromUser(menu, parent->ScreenToClient(screenPoint));
    return chosen == wxID_NONE ? items.size() : chosen - FIRST_ID;
}

std::size_t choose(const Menu& items, const wxPoint screenPoint, const HWND owner) {
    MenuRecord record = {owner, {}};
    for (const MenuItem& item : items) {
        record.labels.push_back(item.label);
    }
    if (const std::optional<std::size_t> index = scriptedChoice(record)) {
        return *index;
    }
    return !items.empty() && canUseToolkit() ? show(items, screenPoint, owner) : items.size();
}

} // namespace

HMENU CreatePopupMenu() {
    return HandleTable<Menu>::instance().add<HMENU>(std::make_shared<Menu>());
}

BOOL AppendMenuW(const HMENU handle, const UINT flags, const UINT_PTR command, const LPCWSTR text) {
    const auto menu = HandleTable<Menu>::instance().find(handle);
    if (menu) {
        menu->push_back({flags, command, std::u16string(textOrEmpty(text))});
    }
    return menu != nullptr;
}

BOOL DestroyMenu(const HMENU menu) {
    return HandleTable<Menu>::instance().remove(menu);
}

BOOL TrackPopupMenu(const HMENU handle, const UINT flags, const int x, const int y, int, const HWND owner,
                    const RECT*) {
    const auto menu = HandleTable<Menu>::instance().find(handle);
    if (!menu) {
        return FALSE;
    }
    const std::size_t index = choose(*menu, {x, y}, owner);
    const bool isChosen = index < menu->size() && !((*menu)[index].flags & (MF_GRAYED | MF_SEPARATOR));
    if (flags & TPM_RETURNCMD) {
        return isChosen ? static_cast<BOOL>((*menu)[index].command) : 0;
    }
    return !isChosen || PostMessageW(owner, WM_COMMAND, (*menu)[index].command, 0);
}
