#pragma once

// Sending, posting and receiving window messages. Every thread has a queue of its own, which serves the windows
// that the thread created.

#include <windows/api.h>
#include <windows/messageids.h>
#include <windows/types.h>

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD time);

inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;

inline constexpr DWORD QS_ALLINPUT = 0x04FF;

/// Calls the window's procedure on the window's thread and waits for its answer; 0 when the window does not exist.
WINDOWS_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Queues a message, from any thread; fails when the window does not exist. Null posts to the calling thread.
WINDOWS_API BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WINDOWS_API void PostQuitMessage(int exitCode);

/// Looks for a message without waiting. A null window and the range 0 to 0 admit everything, and then the toolkit
/// takes its turns too: one of its events is handled inside the call and reported as `WM_NULL`.
WINDOWS_API BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT removal);

/// Waits for a message and takes it; false for `WM_QUIT`.
WINDOWS_API BOOL GetMessageW(MSG* message, HWND window, UINT first, UINT last);

/// Sleeps until there is something for `PeekMessageW`, or the toolkit has handled an event.
WINDOWS_API BOOL WaitMessage();

/// As `WaitMessage`, but also ends when the time is up (`WAIT_TIMEOUT`) or one of the objects is signalled
/// (`WAIT_OBJECT_0` + its index). A message gives `WAIT_OBJECT_0` + `count`. Waiting for all is not supported.
WINDOWS_API DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitForAll, DWORD milliseconds,
                                            DWORD wakeMask);

/// Tells whether the message is a key's. Characters are made by the toolkit, so none is posted here.
WINDOWS_API BOOL TranslateMessage(const MSG* message);
WINDOWS_API LRESULT DispatchMessageW(const MSG* message);

/// Starts or restarts a repeating timer that sends `WM_TIMER`, or calls the procedure if there is one. Answers its id,
/// which is a new one for a new timer without a window, or 0 on failure. Ticks that are missed do not pile up.
WINDOWS_API UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure);
WINDOWS_API BOOL KillTimer(HWND window, UINT_PTR id);

/// Milliseconds on the monotonic clock, wrapping around.
WINDOWS_API DWORD GetTickCount();
