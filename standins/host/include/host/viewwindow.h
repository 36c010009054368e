#pragma once

// Extended viewports: windows of plug-ins that the user places into a viewport in place of its view of the scene.
// Main thread only.

#include <host/animatable.h>
#include <host/types.h>

/// What a plug-in offers as an extended viewport. The host asks it for a window when the user chooses it, and has it
/// destroy that window when the user closes it.
class HOST_API ViewWindow : public InterfaceServer, public MaxHeapOperators {
public:
    ~ViewWindow() override = default;

    /// The entry in the host's list of extended viewports.
    virtual const MCHAR* GetName() = 0;
    /// A child of `parent` at that place.
    virtual HWND CreateViewWindow(HWND parent, int x, int y, int width, int height) = 0;
    virtual void DestroyViewWindow(HWND window) = 0;
    /// Whether the list offers it now.
    virtual BOOL CanCreate() { return TRUE; }
    /// How many more may be made; -1 for any number.
    virtual int NumberCanCreate() { return -1; }
    virtual int GetViewWindowType() { return 0; }
    virtual Class_ID GetClassID() { return Class_ID(0, 0); }
};

namespace HostStandin {

/// Places the registered view of that name into the active viewport, which is a window of its own here, with a client
/// area of that size. Answers the plug-in's window, or null when no view of that name can be created now.
HOST_API HWND openExtendedView(const MCHAR* name, int width = 640, int height = 480);
/// As the user's closing of the viewport's window does. Nothing happens when none is open.
HOST_API void closeExtendedView();
/// The viewport's window that holds the open view; null when none is open.
HOST_API HWND extendedViewFrame();

} // namespace HostStandin
