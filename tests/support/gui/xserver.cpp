#include "tests/support/gui/xserver.h"

#include <poll.h>
#include <stdexcept>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace Testing::XServer {

namespace {

Display* connect() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        throw std::runtime_error("This test needs a display");
    }
    // On a slow machine a key would repeat before its release arrives.
    XAutoRepeatOff(display);
    return display;
}

Display* display() {
    static Display* const connection = connect();
    return connection;
}

void tellWindowManager(const Window subject, const char* request) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = subject;
    event.xclient.message_type = XInternAtom(display(), request, False);
    event.xclient.format = 32;
    XSendEvent(display(), DefaultRootWindow(display()), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(display(), False);
}

} // namespace

void awaitWindowManager() {
    // It works in order, so its answer to a question of ours comes after all the rest.
    constexpr int PATIENCE_MS = 60'000;
    const Window probe = XCreateSimpleWindow(display(), DefaultRootWindow(display()), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display(), probe, PropertyChangeMask);
    tellWindowManager(probe, "_NET_REQUEST_FRAME_EXTENTS");
    const Atom answer = XInternAtom(display(), "_NET_FRAME_EXTENTS", False);
    for (XEvent event = {};
         event.type != PropertyNotify || event.xproperty.window != probe || event.xproperty.atom != answer;) {
        pollfd connection = {.fd = ConnectionNumber(display()), .events = POLLIN, .revents = 0};
        if (XPending(display()) > 0) {
            XNextEvent(display(), &event);
        } else if (poll(&connection, 1, PATIENCE_MS) == 0) {
            throw std::runtime_error("The window manager does not answer");
        }
    }
    XDestroyWindow(display(), probe);
}

void askToClose(const unsigned long window) {
    tellWindowManager(window, "_NET_CLOSE_WINDOW");
}

void changeProperty(const unsigned long window) {
    XStoreName(display(), window, "Marker");
    XSync(display(), False);
}

void doubleClickHere(const int button) {
    for (int click = 0; click < 2; ++click) {
        XTestFakeButtonEvent(display(), static_cast<unsigned>(button), True, CurrentTime);
        XTestFakeButtonEvent(display(), static_cast<unsigned>(button), False, CurrentTime);
    }
    XSync(display(), False);
}

std::vector<COLORREF> readPixels(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    XImage* image =
        XGetImage(display(), DefaultRootWindow(display()), area.left, area.top, width, height, AllPlanes, ZPixmap);
    if (!image) {
        throw std::runtime_error("The area does not lie on the screen");
    }
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto pixel = static_cast<int>(XGetPixel(image, x, y));
            pixels.push_back(RGB(pixel >> 16, pixel >> 8, pixel));
        }
    }
    XDestroyImage(image);
    return pixels;
}

} // namespace Testing::XServer
