#include "tamrixmax/toolbar/qttoolbar.h"

#include "tamrixlib/common/exception.h"

#include <host/custtoolbar.h>
#include <host/interface.h>
#include <windows/display.h>
#include <windows/modules.h>
#include <windows/window.h>

namespace Tamrix {

namespace {

constexpr const MCHAR* ICON_TYPE = u"TamrixOfficialToolbar";
/// Where the toolbar first floats, on the screen.
const QPoint FLOATING_AT(500, 300);

} // namespace

bool QtMessageHandler::nativeMessage(MSG* message, LRESULT* result) {
    const bool handled = handleMessage(message->message, message->wParam, message->lParam);
    if (handled) {
        *result = TRUE;
    }
    return handled;
}

QtToolbar::QtToolbar(const String& name) {
    try {
        const QString title = QString::fromUtf16(name.cStr(), -1);
        MaxSDK::QmaxMainWindow* const mainWindow = GetCOREInterface()->GetQmaxMainWindow();
        if (!mainWindow) {
            throw Exception(u"The host has no main window for toolbars.");
        }
        toolBar = new MaxSDK::QmaxToolBar(title, title, mainWindow);
        host = new MaxSDK::QmaxDockingWinHost(toolBar);
        toolBar->setWidget(host);

        const HWND control = CreateWindowExW(0, CUSTTOOLBARWINDOWCLASS, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                             getHwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
        setCustToolbar(GetICustToolbar(control));
        if (!custToolbar) {
            throw Exception(u"The host's toolbar control could not be created.");
        }
        custToolbar->SetTopBorder(FALSE);
        custToolbar->SetBottomBorder(FALSE);
        storeLayoutVersion(0);

        setMessageHandler(new QtMessageHandler(custToolbar->GetDockingDelegate()));
        host->setDockingDelegate(messageHandler);
        messageHandler->onDeleteButton = [this](const int controlId) { deleteButton(controlId); };
        populateButtons();
        host->setHostedWindow(custToolbar ? custToolbar->GetHwnd() : nullptr);

        mainWindow->addToolBar(Qt::TopToolBarArea, toolBar);
        mainWindow->makeToolBarFloating(toolBar, FLOATING_AT);
        toolBar->setVisible(true);
    } catch (...) {
        release();
        throw;
    }
}

QtToolbar::~QtToolbar() {
    release();
}

void QtToolbar::release() {
    // The host asks nothing more of a handler that is gone.
    if (host) {
        host->setDockingDelegate(nullptr);
    }
    setMessageHandler(nullptr);
}

void QtToolbar::setMessageHandler(QtMessageHandler* handler) {
    delete std::exchange(messageHandler, handler);
}

HWND QtToolbar::getHwnd() const {
    return toolBar && host ? reinterpret_cast<HWND>(host->winId()) : nullptr;
}

void QtToolbar::populateButtons() {
    if (custToolbar->GetNumItems() > 0) {
        return;
    }
    CUIFrameMgr* const frames = GetCUIFrameMgr();
    for (const int action : getToolbarButtonOrder()) {
        auto* const icon = new MaxBmpFileIcon(ICON_TYPE, action + 1);
        const ToolButtonItem button(CTB_PUSHBUTTON, icon, frames->GetImageSize(), frames->GetImageSize(),
                                    frames->GetButtonWidth(0), frames->GetButtonHeight(0), FIRST_BUTTON_ID + action);
        custToolbar->AddTool(button, -1);
    }
    buttonsAdded = true;
}

void QtToolbar::shrinkByOneButton() {
    Toolbar::shrinkByOneButton();
    if (!toolBar) {
        return;
    }
    const QSize size = toolBar->size();
    toolBar->resize(size.width() - GetCUIFrameMgr()->GetButtonWidth(0), size.height());
}

AutoPtr<Toolbar> Toolbar::create() {
    AutoPtr<Toolbar> toolbar(new QtToolbar(getName()));
    registerActions(*toolbar->getMessageHandler());
    return toolbar;
}

} // namespace Tamrix
