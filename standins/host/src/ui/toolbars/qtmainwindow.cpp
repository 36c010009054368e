#include <host/interface.h>
#include <host/lifecycle.h>
#include <host/notify.h>
#include <host/qtmainwindow.h>
#include <windows/display.h>
#include <windows/toolkit.h>
#include <windows/toolkitstartup.h>
#include <windows/window.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <memory>

namespace HostStandin {
void registerToolbarClasses();
}

namespace MaxSDK {

namespace {

constexpr LPCWSTR HOST_WINDOW_CLASS = u"QMaxWinHost";

LRESULT hostProcedure(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    auto* const host = reinterpret_cast<QMaxWinHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    MSG sent = {window, message, wParam, lParam};
    LRESULT result = 0;
    if (host && host->nativeMessage(&sent, &result)) {
        return result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerHostClass() {
    static const bool registered = [] {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = hostProcedure;
        windowClass.lpszClassName = HOST_WINDOW_CLASS;
        RegisterClassW(&windowClass);
        return true;
    }();
    (void)registered;
}

} // namespace

QmaxMainWindow::QmaxMainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("QmaxMainWindow");
    setWindowTitle("3ds Max");
    // The viewports and editors are windows of their own; this one holds the toolbars.
    auto* const centre = new QLabel(this);
    centre->setMinimumSize(480, 120);
    setCentralWidget(centre);
}

void QmaxMainWindow::makeToolBarFloating(QToolBar* toolBar, const QPoint& screenPoint) {
    if (!toolBar) {
        return;
    }
    removeToolBar(toolBar);
    toolBar->setParent(this, Qt::Tool | Qt::FramelessWindowHint);
    toolBar->adjustSize();
    toolBar->move(screenPoint);
}

QmaxToolBar::QmaxToolBar(const QString& objectName, const QString& title, QWidget* parent) : QToolBar(title, parent) {
    setObjectName(objectName);
    setWindowTitle(title);
}

void QmaxToolBar::setWidget(QWidget* widget) {
    if (shown == widget) {
        return;
    }
    clear();
    delete shown;
    shown = widget;
    if (widget) {
        addWidget(widget);
    }
}

QSize QmaxProxyDockingWinHostDelegate::preferredSize() const {
    return base ? base->preferredSize() : QSize();
}

void QmaxProxyDockingWinHostDelegate::deleteEvent() {
    if (base) {
        base->deleteEvent();
    }
}

bool QmaxProxyDockingWinHostDelegate::nativeMessage(MSG* message, LRESULT* result) {
    return base && base->nativeMessage(message, result);
}

QMaxWinHost::QMaxWinHost(QWidget* parent, const Qt::WindowFlags flags) : QWidget(parent, flags) {
    registerHostClass();
    native = CreateWindowExW(0, HOST_WINDOW_CLASS, nullptr, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(native, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Qt takes the native window in as a child window of its own and keeps it at this widget's size.
    if (const unsigned long id = WindowsStandin::nativeWindowId(native)) {
        QWindow* const foreign = QWindow::fromWinId(WId(id));
        auto* const layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        container = QWidget::createWindowContainer(foreign, this);
        layout->addWidget(container);
        ShowWindow(native, SW_SHOW);
    }
}

QMaxWinHost::~QMaxWinHost() {
    SetWindowLongPtrW(native, GWLP_USERDATA, 0);
    // Qt lets go of the native window before it is destroyed.
    delete container;
    DestroyWindow(native);
}

void QMaxWinHost::setHostedWindow(const HWND window) {
    hosted = window;
    fitHostedWindow();
    updateGeometry();
}

WId QMaxWinHost::winId() const {
    return reinterpret_cast<WId>(native);
}

bool QMaxWinHost::nativeMessage(MSG* message, LRESULT*) {
    if (message->message == WM_SIZE) {
        fitHostedWindow();
    }
    return false;
}

void QMaxWinHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SetWindowPos(native, nullptr, 0, 0, event->size().width(), event->size().height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    fitHostedWindow();
}

void QMaxWinHost::fitHostedWindow() {
    if (hosted && IsWindow(hosted)) {
        SetWindowPos(hosted, nullptr, 0, 0, width(), height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

QmaxDockingWinHost::QmaxDockingWinHost(QWidget* parent, const Qt::WindowFlags flags) : QMaxWinHost(parent, flags) {}

QmaxDockingWinHost::~QmaxDockingWinHost() {
    if (delegate) {
        delegate->deleteEvent();
    }
}

void QmaxDockingWinHost::setDockingDelegate(QmaxDockingWinHostDelegate* newDelegate) {
    delegate = newDelegate;
    updateGeometry();
}

QSize QmaxDockingWinHost::sizeHint() const {
    return delegate ? delegate->preferredSize() : QMaxWinHost::sizeHint();
}

bool QmaxDockingWinHost::nativeMessage(MSG* message, LRESULT* result) {
    if (delegate && delegate->nativeMessage(message, result)) {
        return true;
    }
    return QMaxWinHost::nativeMessage(message, result);
}

} // namespace MaxSDK

namespace {

struct QtUserInterface {
    std::unique_ptr<MaxSDK::QmaxMainWindow> mainWindow;
};

QtUserInterface& qtUserInterface() {
    static QtUserInterface state;
    return state;
}

/// Qt's application object lasts as long as the process: Qt cannot be started twice.
bool startQt() {
    if (QApplication::instance()) {
        return true;
    }
    if (!StartToolkit()) {
        return false;
    }
    static int argumentCount = 1;
    static char program[] = "3dsmax";
    static char* arguments[] = {program, nullptr};
    new QApplication(argumentCount, arguments);
    return true;
}

} // namespace

MaxSDK::QmaxMainWindow* Interface::GetQmaxMainWindow() {
    return qtUserInterface().mainWindow.get();
}

bool HostStandin::openMainWindow() {
    QtUserInterface& state = qtUserInterface();
    if (state.mainWindow) {
        state.mainWindow->show();
        return true;
    }
    if (!startQt()) {
        return false;
    }
    registerToolbarClasses();
    state.mainWindow = std::make_unique<MaxSDK::QmaxMainWindow>();
    state.mainWindow->move(0, 0);
    state.mainWindow->show();
    BroadcastNotification(NOTIFY_CUI_REGISTER_TOOLBARS);
    return true;
}

void HostStandin::closeMainWindow() {
    qtUserInterface().mainWindow.reset();
}
