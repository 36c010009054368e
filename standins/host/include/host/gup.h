#pragma once

// A global utility plug-in: the host makes one of each such class when it loads the module, and keeps it until the
// module shuts down.

#include <host/types.h>

inline constexpr DWORD GUPRESULT_KEEP = 0;   ///< The utility stays.
inline constexpr DWORD GUPRESULT_NOKEEP = 1; ///< The host deletes it at once, without Stop.

class HOST_API GUP {
public:
    GUP() = default;
    GUP(const GUP&) = delete;
    GUP& operator=(const GUP&) = delete;
    virtual ~GUP() = default;

    virtual DWORD Start() = 0;
    /// Before the module's LibShutdown.
    virtual void Stop() {}
    virtual void DeleteThis() { delete this; }
};
