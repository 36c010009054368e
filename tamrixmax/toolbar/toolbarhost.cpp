// The toolbar's life: made once when the host can take toolbars, removed at shut-down.

#include "tamrixlibwx/messagedialog.h"
#include "tamrixmax/toolbar/toolbar.h"

#include <host/custtoolbar.h>
#include <host/interface.h>
#include <host/notify.h>
#include <windows/display.h>
#include <windows/window.h>

namespace Tamrix {

namespace {

AutoPtr<Toolbar>& instance() {
    static AutoPtr<Toolbar> toolbar;
    return toolbar;
}

} // namespace

Toolbar::~Toolbar() {
    if (buttonsAdded) {
        storeLayoutVersion(LAYOUT_VERSION);
    }
    setCustToolbar(nullptr);
}

void Toolbar::setCustToolbar(ICustToolbar* toolbar) {
    ReleaseICustToolbar(std::exchange(custToolbar, toolbar));
}

void Toolbar::initialize() {
    RegisterNotification(onNotification, nullptr, NOTIFY_CUI_REGISTER_TOOLBARS);
}

void Toolbar::shutdown() {
    UnRegisterNotification(onNotification, nullptr, NOTIFY_CUI_REGISTER_TOOLBARS);
    instance().reset();
}

Toolbar* Toolbar::getInstance() {
    return instance().get();
}

void Toolbar::onNotification(void*, NotifyInfo*) {
    if (GetCOREInterface()->IsNetServer() || instance()) {
        return;
    }
    instance() = create();
}

void Toolbar::deleteButton(const int controlId) {
    const Expected<int, String> action = toActionId(controlId);
    if (!action) {
        return;
    }
    const String question =
        u"Do you really want to delete \"" + Detail::valueToString(*action, TOOLBAR_ACTION_NAMES) + u"\" button?";
    if (!Wx::showYesNoDialog(GetCOREInterface()->GetMAXHWnd(), u"Confirmation", question,
                             Wx::MessageDialogIcon::Question)) {
        return;
    }
    custToolbar->DeleteItemByID(controlId);
    shrinkByOneButton();
}

void Toolbar::shrinkByOneButton() {
    const HWND window = getHwnd();
    RECT place = {};
    GetWindowRect(window, &place);
    SetWindowPos(window, nullptr, 0, 0, place.right - place.left - GetCUIFrameMgr()->GetButtonWidth(0),
                 place.bottom - place.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_RESTORE);
}

} // namespace Tamrix
