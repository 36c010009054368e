#include "tamrixmax/toolbar/toolbar.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/platform/winapi.h"
#include "tamrixlib/ui/popupmenu.h"
#include "tamrixlibwx/messagedialog.h"
#include "tamrixmax/core/environment.h"

#include <host/interface.h>
#include <host/mainwindow.h>
#include <host/maxscript.h>
#include <host/publishing.h>
#include <windows/commoncontrols.h>
#include <windows/controls.h>
#include <windows/display.h>
#include <windows/window.h>

#include <algorithm>

namespace Tamrix {

const Detail::ExtendedEnumValue TOOLBAR_ACTION_NAMES[15] = {
    {ToolbarAction::ADD_LIGHT, u"Add TamrixLight"},
    {ToolbarAction::ADD_SUN, u"Add TamrixSun"},
    {ToolbarAction::ADD_CAMERA, u"Add TamrixCam"},
    {ToolbarAction::ADD_SCATTER, u"Add TScatter"},
    {ToolbarAction::ADD_PROXY, u"Add TProxy"},
    {ToolbarAction::RUN_PROXY_EXPORTER, u"Run Tamrix Proxy Exporter"},
    {ToolbarAction::RUN_CONVERTER, u"Run Tamrix Converter"},
    {ToolbarAction::OPEN_MATERIAL_LIBRARY, u"Open Tamrix Material Library"},
    {ToolbarAction::INTERACTIVE_IN_VIEWPORT, u"Start interactive rendering in active viewport"},
    {ToolbarAction::INTERACTIVE_IN_VFB, u"Start interactive rendering in Tamrix VFB"},
    {ToolbarAction::CAMERA_FROM_VIEW, u"Create TamrixCam from active perspective view"},
    {ToolbarAction::SHOW_VFB, u"Show Tamrix VFB"},
    {ToolbarAction::SETUP_LIGHTMIX, u"Setup Tamrix Interactive LightMix"},
    {ToolbarAction::RESUME_RENDER, u"Resume last render"},
    {ToolbarAction::RUN_LISTER, u"Run Tamrix Lister"},
};

Stack<int> getToolbarButtonOrder() {
    Stack<int> order;
    for (const int id : {0, 1, 2, 3, 4, 7, 9, 11, 13, 12}) {
        order.push(id);
    }
    const auto insertAt = [&](const int before, const int id) {
        Stack<int> placed;
        for (const int existing : order) {
            if (existing == before) {
                placed.push(id);
            }
            placed.push(existing);
        }
        order = std::move(placed);
    };
    const auto insertAfter = [&](const int after, const int id) {
        Stack<int> placed;
        for (const int existing : order) {
            placed.push(existing);
            if (existing == after) {
                placed.push(id);
            }
        }
        order = std::move(placed);
    };
    insertAfter(4, 5);
    insertAfter(5, 6);
    insertAt(9, 8);
    insertAfter(9, 10);
    insertAfter(3, 14);
    return order;
}

MessageHandler::~MessageHandler() {
    onDeleteButton = {};
    for (auto& entry : actions) {
        entry.second = {};
    }
    actions.clear();
}

Function<void()>& MessageHandler::action(const int actionId) {
    auto* const found = std::lower_bound(actions.begin(), actions.end(), actionId,
                                         [](const auto& entry, const int id) { return entry.first < id; });
    if (found != actions.end() && found->first == actionId) {
        return found->second;
    }
    const auto index = found - actions.begin();
    actions.push({actionId, {}});
    std::rotate(actions.begin() + index, actions.end() - 1, actions.end());
    return actions[index].second;
}

bool MessageHandler::handleMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const Expected<int, String> id = Toolbar::toActionId(LOWORD(wParam));
        if (!id) {
            return false;
        }
        auto* const found = std::lower_bound(actions.begin(), actions.end(), *id,
                                             [](const auto& entry, const int key) { return entry.first < key; });
        if (found == actions.end() || found->first != *id || !found->second) {
            return false;
        }
        found->second();
        return true;
    }
    case WM_NOTIFY: {
        auto* const header = reinterpret_cast<NMHDR*>(lParam);
        if (!header || header->code != TTN_GETDISPINFOW) {
            return false;
        }
        const Expected<String, String> tip = Toolbar::getTooltip(int(header->idFrom));
        if (!tip) {
            return false;
        }
        auto* const info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        const std::size_t length = std::min<std::size_t>(tip->size(), std::size(info->szText) - 1);
        std::copy_n(tip->cStr(), length, info->szText);
        info->szText[length] = 0;
        return true;
    }
    case WM_CONTEXTMENU: {
        // Signed: a monitor left of or above the primary one has negative coordinates.
        const POINT point = {std::int16_t(LOWORD(lParam)), std::int16_t(HIWORD(lParam))};
        showPopupMenu(reinterpret_cast<HWND>(wParam), point);
        return true;
    }
    default:
        return false;
    }
}

void MessageHandler::showPopupMenu(const HWND window, const POINT screenPoint) {
    Optional<int> controlId;
    WinApi::enumChildWindows(window, [&](const HWND child) {
        POINT point = screenPoint;
        RECT client = {};
        if (ScreenToClient(child, &point) && GetClientRect(child, &client) && PtInRect(&client, point)) {
            controlId = GetDlgCtrlID(child);
        }
    });
    if (!controlId) {
        return;
    }
    const int id = *controlId;
    const Utils::PopupMenuItem items[] = {
        {u"Delete Button",
         [this, id] {
             if (onDeleteButton) {
                 onDeleteButton(id);
             }
         }},
        {u"Customize...", [] { GetCOREInterface()->ExecuteMAXCommand(MAXCOM_CUSTOMIZE_CUSTOMIZEUI); }},
    };
    Utils::doPopupMenu(items, window);
}

const String& Toolbar::getName() {
    static const String name(u"Tamrix Official Toolbar");
    return name;
}

Expected<int, String> Toolbar::toActionId(const int controlId) {
    const int id = controlId - FIRST_BUTTON_ID;
    if (!Detail::enumContains(id, TOOLBAR_ACTION_NAMES)) {
        return makeUnexpected(String(u"The control is no button of the toolbar."));
    }
    return id;
}

Expected<String, String> Toolbar::getTooltip(const int controlId) {
    const Expected<int, String> id = toActionId(controlId);
    if (!id) {
        return makeUnexpected(id.error());
    }
    return Detail::valueToString(*id, TOOLBAR_ACTION_NAMES);
}

void Toolbar::showError(const String& message) {
    Wx::showMessageDialog(GetCOREInterface()->GetMAXHWnd(), getName(), message, Wx::MessageDialogIcon::Error,
                          Wx::MessageDialogButton::OK);
}

void Toolbar::storeLayoutVersion(const int version) {
    MaxEnvironment& environment = MaxEnvironment::get();
    environment.setDialogState(LAYOUT_VERSION_KEY, String::fromAscii(std::to_string(version)));
    environment.saveSystemSettings();
}

void Toolbar::startObjectCreation(const String& className) {
    ExecuteMAXScriptScript((u"startObjectCreation " + className).cStr(), FALSE, nullptr, TRUE);
}

String Toolbar::internalErrorText(const String& text) {
    return text + u" This is an internal toolbar error. Please, report it to Tamrix Support.";
}

Expected<bool, String> Toolbar::executeBoolScript(const String& script) {
    FPValue result;
    if (!ExecuteMAXScriptScript(script.cStr(), FALSE, &result, TRUE)) {
        return makeUnexpected(internalErrorText(u"Script execution has failed."));
    }
    if (result.type != TYPE_BOOL) {
        return makeUnexpected(internalErrorText(u"Result of the executed script is not a bool value as expected."));
    }
    return result.i != 0;
}

String Toolbar::runMenuActionScript(const String& menuText) {
    return u"(\n"
           u"  -- The first menu action with this text, if it is enabled.\n"
           u"  fn findFirstActionIdPair actionName = (\n"
           u"    for tableIndex = 1 to actionMan.numActionTables do (\n"
           u"      local table = actionMan.getActionTable tableIndex\n"
           u"      for itemIndex = 1 to table.numActionItems do (\n"
           u"        local item = table.getActionItem itemIndex\n"
           u"        local itemName = \"\"\n"
           u"        item.getMenuText &itemName\n"
           u"        if itemName == actionName then (\n"
           u"          if item.isEnabled then (\n"
           u"            return #(table.id, item.id)\n"
           u"          )\n"
           u"          return undefined\n"
           u"        )\n"
           u"      )\n"
           u"    )\n"
           u"    undefined\n"
           u"  )\n"
           u"  local actionIdPair = findFirstActionIdPair \"" +
           menuText +
           u"\"\n"
           u"  (actionIdPair != undefined) and (actionMan.executeAction actionIdPair[1] (actionIdPair[2] as string))\n"
           u")";
}

} // namespace Tamrix
