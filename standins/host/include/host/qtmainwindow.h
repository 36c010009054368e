#pragma once

// The host's Qt main window and what it holds: toolbars, and Qt widgets that show a window of the Windows layer. It
// shares the one main loop with the other windows. Main thread only.

#include <host/types.h>
#include <windows/messages.h>

#include <QMainWindow>
#include <QObject>
#include <QToolBar>
#include <QWidget>

namespace MaxSDK {

/// The window that the host's own toolbars and those of plug-ins are added to.
class HOST_API QmaxMainWindow : public QMainWindow {
public:
    explicit QmaxMainWindow(QWidget* parent = nullptr);

    /// Takes a toolbar of this window out of its area into a frameless window of its own, at the point of the screen.
    void makeToolBarFloating(QToolBar* toolBar, const QPoint& screenPoint);
};

/// A toolbar that shows one widget.
class HOST_API QmaxToolBar : public QToolBar {
public:
    QmaxToolBar(const QString& objectName, const QString& title, QWidget* parent = nullptr);

    /// The toolbar takes it as a Qt child; a previous widget is removed and deleted.
    void setWidget(QWidget* widget);
    QWidget* widget() const { return shown; }

private:
    QWidget* shown = nullptr;
};

/// What a docking host asks of the window that it shows.
class HOST_API QmaxDockingWinHostDelegate : public QObject {
public:
    explicit QmaxDockingWinHostDelegate(QObject* parent = nullptr) : QObject(parent) {}

    /// The size that shows the whole window.
    virtual QSize preferredSize() const = 0;
    /// The host is being destroyed, and asks nothing more.
    virtual void deleteEvent() {}
    /// A message sent to the host's native window. True when handled; the result then goes back to the sender.
    virtual bool nativeMessage(MSG* message, LRESULT* result) = 0;
};

/// Answers with another delegate, which it does not own; a subclass overrides what it adds.
class HOST_API QmaxProxyDockingWinHostDelegate : public QmaxDockingWinHostDelegate {
public:
    explicit QmaxProxyDockingWinHostDelegate(QmaxDockingWinHostDelegate* base, QObject* parent = nullptr)
        : QmaxDockingWinHostDelegate(parent), base(base) {}

    QSize preferredSize() const override;
    void deleteEvent() override;
    bool nativeMessage(MSG* message, LRESULT* result) override;

private:
    QmaxDockingWinHostDelegate* base;
};

/// A Qt widget whose native window is a window of the Windows layer: windows created as its children show inside it,
/// and one of them, the hosted window, is kept at the widget's size.
class HOST_API QMaxWinHost : public QWidget {
public:
    explicit QMaxWinHost(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~QMaxWinHost() override;

    /// Not owned. Null shows nothing.
    void setHostedWindow(HWND window);
    HWND hostedWindow() const { return hosted; }

    /// The handle of the native window, as the Windows layer knows it. Windows made its children show in this widget.
    WId winId() const;

    /// Messages sent to the native window; true when handled.
    virtual bool nativeMessage(MSG* message, LRESULT* result);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHostedWindow();

    HWND native = nullptr;
    HWND hosted = nullptr;
    QWidget* container = nullptr;
};

/// A host that asks a delegate for its size and for the messages of its window.
class HOST_API QmaxDockingWinHost : public QMaxWinHost {
public:
    explicit QmaxDockingWinHost(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~QmaxDockingWinHost() override;

    /// Not owned; null detaches the present one, which is then asked nothing more.
    void setDockingDelegate(QmaxDockingWinHostDelegate* delegate);
    QmaxDockingWinHostDelegate* dockingDelegate() const { return delegate; }

    QSize sizeHint() const override;
    bool nativeMessage(MSG* message, LRESULT* result) override;

private:
    QmaxDockingWinHostDelegate* delegate = nullptr;
};

} // namespace MaxSDK
