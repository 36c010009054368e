#pragma once

// The host's keyboard shortcuts, and what its dialogs ask of their callers. Main thread only.

#include <host/interface.h>

#include <vector>

/// While they are off, keys go to the focused window and not to the host's shortcuts.
HOST_API void DisableAccelerators();
HOST_API void EnableAccelerators();
HOST_API BOOL AcceleratorsEnabled();

/// The command of Interface::ExecuteMAXCommand that opens the dialog for customising the user interface.
inline constexpr int MAXCOM_CUSTOMIZE_CUSTOMIZEUI = 207;

namespace HostStandin {
/// For tests: the ids given to Interface::ExecuteMAXCommand, oldest first.
HOST_API std::vector<int> executedCommands();
} // namespace HostStandin

// Flags of Interface::DoMaterialBrowseDlg.
inline constexpr DWORD BROWSE_MATSONLY = 0x1;
inline constexpr DWORD BROWSE_MAPSONLY = 0x2;
inline constexpr DWORD BROWSE_INCNONE = 0x4;
/// What exists already is shared and not copied.
inline constexpr DWORD BROWSE_INSTANCEONLY = 0x8;

/// Sets up Interface::DoHitByNameDialog and takes its result.
class HOST_API HitByNameDlgCallback {
public:
    virtual ~HitByNameDlgCallback() = default;

    virtual const MCHAR* dialogTitle() { return u"Select From Scene"; }
    virtual BOOL singleSelect() { return FALSE; }
    virtual BOOL filter(INode*) { return TRUE; }
    virtual void proc(INodeTab& chosen) = 0;
};
