#pragma once

// The desktop shell. Opening, revealing and taskbar progress are only recorded (<windows/desktoprecords.h>).

#include <windows/api.h>
#include <windows/types.h>

#include <memory>

/// Succeeds, with an answer above 32, for an address and for a file or folder that exists.
WINDOWS_API HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                                    int show);

struct ITEMIDLIST;

/// Null when nothing is at the path.
WINDOWS_API ITEMIDLIST* ILCreateFromPathW(LPCWSTR path);
WINDOWS_API void ILFree(ITEMIDLIST* item);
WINDOWS_API HRESULT SHOpenFolderAndSelectItems(const ITEMIDLIST* item, UINT childCount,
                                               const ITEMIDLIST* const* children, DWORD flags);

/// A window with the extended style WS_EX_ACCEPTFILES gets dropped files as the WPARAM of WM_DROPFILES, valid during
/// that message. The index 0xFFFFFFFF asks for their number, a null buffer for a path's length.
WINDOWS_API UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT capacity);

enum TBPFLAG { TBPF_NOPROGRESS = 0, TBPF_INDETERMINATE = 1, TBPF_NORMAL = 2 };

/// Progress on a window's taskbar button. Any thread.
class ITaskbarList3 {
public:
    virtual ~ITaskbarList3() = default;
    virtual HRESULT SetProgressState(HWND window, TBPFLAG state) = 0;
    virtual HRESULT SetProgressValue(HWND window, ULONGLONG completed, ULONGLONG total) = 0;
};

/// Takes the place of creating the shell's TaskbarList object through COM.
WINDOWS_API std::unique_ptr<ITaskbarList3> CreateTaskbarList();
