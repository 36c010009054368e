#pragma once

// Events. A named one is shared by the processes that have the same home folder, and lasts while any holds it open.

#include <windows/api.h>
#include <windows/handles.h>
#include <windows/types.h>

/// An event without manual reset lets one waiter pass for each time it is set. When the name exists already, that
/// event is opened as it is and the last error is `ERROR_ALREADY_EXISTS`. Names are case-sensitive.
WINDOWS_API HANDLE CreateEventW(SECURITY_ATTRIBUTES* security, BOOL manualReset, BOOL signalled, LPCWSTR name);
WINDOWS_API BOOL SetEvent(HANDLE event);
WINDOWS_API BOOL ResetEvent(HANDLE event);
