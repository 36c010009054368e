#pragma once

// The helpers' own connection to the display. Xlib's macros stay out of everything else.

#include <windows/types.h>

#include <vector>

namespace Testing::XServer {

/// Returns once the window manager has handled everything that the server had for it, held-back clicks included.
void awaitWindowManager();

void askToClose(unsigned long window);

/// Makes the server send the window's owner an event.
void changeProperty(unsigned long window);

/// Two clicks of the button where the pointer is, handed to the server in one go: however late the server reads them,
/// it stamps them a moment apart, as a double click.
void doubleClickHere(int button);

/// The top row first.
std::vector<COLORREF> readPixels(const RECT& area);

} // namespace Testing::XServer
