#include "standins/windows/src/kernel/object.h"

#include "standins/windows/src/kernel/deadline.h"
#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/kernel/immortal.h"

#include <unistd.h>

#include <mutex>
#include <unordered_map>

using namespace WindowsStandin;

namespace {

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<HANDLE, std::shared_ptr<KernelObject>> objects;
    /// Above the 32-bit range, in which the predefined registry keys lie.
    UINT_PTR lastValue = UINT_PTR{1} << 32;
};

std::shared_ptr<KernelObject> takeObject(const HANDLE handle) {
    HandleTable& table = immortal<HandleTable>();
    const std::lock_guard lock(table.mutex);
    auto entry = table.objects.extract(handle);
    return entry ? std::move(entry.mapped()) : nullptr;
}

} // namespace

DWORD KernelObject::wait(DWORD /*milliseconds*/) {
    return fail(ERROR_INVALID_HANDLE, WAIT_FAILED);
}

HANDLE WindowsStandin::openHandle(std::shared_ptr<KernelObject> object) {
    HandleTable& table = immortal<HandleTable>();
    const std::lock_guard lock(table.mutex);
    const auto handle = reinterpret_cast<HANDLE>(++table.lastValue);
    table.objects.emplace(handle, std::move(object));
    return handle;
}

std::shared_ptr<KernelObject> WindowsStandin::findKernelObject(const HANDLE handle) {
    HandleTable& table = immortal<HandleTable>();
    const std::lock_guard lock(table.mutex);
    const auto entry = table.objects.find(handle);
    return entry == table.objects.end() ? nullptr : entry->second;
}

BOOL CloseHandle(const HANDLE handle) {
    return takeObject(handle) ? TRUE : fail(ERROR_INVALID_HANDLE);
}

BOOL DuplicateHandle(const HANDLE sourceProcess, const HANDLE source, const HANDLE targetProcess, HANDLE* const target,
                     DWORD /*access*/, BOOL /*inheritable*/, const DWORD options) {
    if (sourceProcess != GetCurrentProcess() || targetProcess != GetCurrentProcess() ||
        options != DUPLICATE_SAME_ACCESS) {
        return fail(ERROR_NOT_SUPPORTED);
    }
    const auto object = findObject<KernelObject>(source);
    if (!object) {
        return FALSE;
    }
    *target = openHandle(object);
    return TRUE;
}

DWORD WaitForSingleObject(const HANDLE handle, const DWORD milliseconds) {
    const auto object = findObject<KernelObject>(handle);
    return object ? object->wait(milliseconds) : WAIT_FAILED;
}

DWORD WaitForMultipleObjects(const DWORD count, const HANDLE* const handles, const BOOL waitForAll,
                             const DWORD milliseconds) {
    constexpr DWORD POLL_MS = 100;
    if (count == 0 || waitForAll) {
        return fail(ERROR_INVALID_PARAMETER, WAIT_FAILED);
    }
    const Deadline deadline(milliseconds);
    for (DWORD pause = 0;; pause = std::min(deadline.remaining(), POLL_MS)) {
        for (DWORD i = 0; i < count; ++i) {
            if (const DWORD state = WaitForSingleObject(handles[i], i == 0 ? pause : 0); state != WAIT_TIMEOUT) {
                return state == WAIT_FAILED ? WAIT_FAILED : WAIT_OBJECT_0 + i;
            }
        }
        if (deadline.remaining() == 0) {
            return WAIT_TIMEOUT;
        }
    }
}

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}
