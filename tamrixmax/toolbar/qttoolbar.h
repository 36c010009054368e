#pragma once

// The toolbar as a Qt toolbar of the host's main window, around the host's toolbar control.

#include "tamrixmax/toolbar/toolbar.h"

#include <host/qtmainwindow.h>

#include <QPointer>

namespace Tamrix {

/// Hands the toolbar control's window messages to the toolbar's handler; everything else goes to the control's own
/// delegate.
class QtMessageHandler : public MessageHandler, public MaxSDK::QmaxProxyDockingWinHostDelegate {
public:
    explicit QtMessageHandler(MaxSDK::QmaxDockingWinHostDelegate* base) : QmaxProxyDockingWinHostDelegate(base) {}

    bool nativeMessage(MSG* message, LRESULT* result) override;
};

class QtToolbar : public Toolbar {
public:
    explicit QtToolbar(const String& name);
    ~QtToolbar() override;

    HWND getHwnd() const override;
    MessageHandler* getMessageHandler() const override { return messageHandler; }
    void shrinkByOneButton() override;

private:
    /// Adds the fifteen buttons to an empty toolbar control.
    void populateButtons();
    void setMessageHandler(QtMessageHandler* handler);
    void release();

    /// Qt children of the host's main window, which may close before the toolbar goes.
    QPointer<MaxSDK::QmaxToolBar> toolBar;
    QPointer<MaxSDK::QmaxDockingWinHost> host;
    /// Owned.
    QtMessageHandler* messageHandler = nullptr;
};

} // namespace Tamrix
