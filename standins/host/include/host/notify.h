#pragma once

// Notifications of what happens to the host as a whole.

#include <host/api.h>

inline constexpr int NOTIFY_UNITS_CHANGE = 1;
inline constexpr int NOTIFY_TIMEUNITS_CHANGE = 2;
inline constexpr int NOTIFY_VIEWPORT_CHANGE = 3;
inline constexpr int NOTIFY_SYSTEM_PRE_RESET = 5;
inline constexpr int NOTIFY_SYSTEM_POST_RESET = 6;
inline constexpr int NOTIFY_SYSTEM_PRE_NEW = 7; ///< The call parameter points to an int: 1 when nothing is kept.
inline constexpr int NOTIFY_SYSTEM_POST_NEW = 8;
inline constexpr int NOTIFY_FILE_PRE_OPEN = 9;
inline constexpr int NOTIFY_FILE_POST_OPEN = 10;
inline constexpr int NOTIFY_FILE_PRE_MERGE = 11;
inline constexpr int NOTIFY_FILE_POST_MERGE = 12;
inline constexpr int NOTIFY_FILE_PRE_SAVE = 13;
inline constexpr int NOTIFY_FILE_POST_SAVE = 14; ///< Also after a save that failed.
inline constexpr int NOTIFY_FILE_OPEN_FAILED = 15;
inline constexpr int NOTIFY_SELECTIONSET_CHANGED = 18;
inline constexpr int NOTIFY_BITMAP_CHANGED = 19;
inline constexpr int NOTIFY_PRE_RENDER = 20;
inline constexpr int NOTIFY_POST_RENDER = 21;
inline constexpr int NOTIFY_PRE_RENDERFRAME = 22;
inline constexpr int NOTIFY_POST_RENDERFRAME = 23;
inline constexpr int NOTIFY_SCENE_ADDED_NODE = 67;        ///< The call parameter is the node.
inline constexpr int NOTIFY_SCENE_PRE_DELETED_NODE = 68;  ///< The call parameter is the node.
inline constexpr int NOTIFY_SCENE_POST_DELETED_NODE = 69; ///< The call parameter is the node.
inline constexpr int NOTIFY_SYSTEM_STARTUP = 72;
inline constexpr int NOTIFY_SYSTEM_SHUTDOWN = 73;
inline constexpr int NOTIFY_COLOR_CHANGE = 143;
inline constexpr int NOTIFY_CUI_REGISTER_TOOLBARS = 178; ///< The main window can take toolbars.

struct NotifyInfo {
    int intcode;
    void* callParam;
};

using NOTIFYPROC = void (*)(void* param, NotifyInfo* info);

/// Callbacks run in the order of registration. One that is unregistered during a broadcast is not called any more.
HOST_API int RegisterNotification(NOTIFYPROC proc, void* param, int code);
/// Both answer whether there was such a registration.
HOST_API int UnRegisterNotification(NOTIFYPROC proc, void* param, int code);
HOST_API int UnRegisterNotification(NOTIFYPROC proc, void* param);
HOST_API void BroadcastNotification(int code, void* callParam = nullptr);
