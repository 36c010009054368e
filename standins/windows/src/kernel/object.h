#pragma once

#include <windows/errors.h>
#include <windows/handles.h>

#include <memory>

namespace WindowsStandin {

/// What a `HANDLE` refers to. It lives until its last handle is closed and no call uses it any more.
class KernelObject {
public:
    KernelObject() = default;
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;
    virtual ~KernelObject() = default;

    /// Answers as `WaitForSingleObject` does; by default, that the object cannot be waited for.
    virtual DWORD wait(DWORD milliseconds);
};

/// Makes a new handle. No value is ever used twice.
HANDLE openHandle(std::shared_ptr<KernelObject> object);

/// Null when the handle is not open.
std::shared_ptr<KernelObject> findKernelObject(HANDLE handle);

/// Null, with the last error set, when the handle is not open or is of another kind.
template <class Kind>
std::shared_ptr<Kind> findObject(const HANDLE handle) {
    std::shared_ptr<Kind> object = std::dynamic_pointer_cast<Kind>(findKernelObject(handle));
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return object;
}

} // namespace WindowsStandin
