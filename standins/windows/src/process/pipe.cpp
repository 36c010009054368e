#include "standins/windows/src/process/pipe.h"

#include "standins/windows/src/kernel/failure.h"

#include <windows/processes.h>

#include <cerrno>
#include <fcntl.h>

using namespace WindowsStandin;

BOOL CreatePipe(HANDLE* readEnd, HANDLE* writeEnd, SECURITY_ATTRIBUTES* security, DWORD /*suggestedSize*/) {
    int descriptors[2];
    if (pipe2(descriptors, O_CLOEXEC) != 0) {
        return fail(errorFromErrno(errno));
    }
    const bool inheritable = security && security->bInheritHandle;
    *readEnd = openHandle(std::make_shared<PipeEnd>(descriptors[0], inheritable));
    *writeEnd = openHandle(std::make_shared<PipeEnd>(descriptors[1], inheritable));
    return TRUE;
}

BOOL SetHandleInformation(const HANDLE handle, const DWORD mask, const DWORD flags) {
    const auto end = findObject<PipeEnd>(handle);
    if (end && (mask & HANDLE_FLAG_INHERIT)) {
        end->inheritable = flags & HANDLE_FLAG_INHERIT;
    }
    return end != nullptr;
}

BOOL ReadFile(const HANDLE pipe, LPVOID buffer, const DWORD size, DWORD* count, void* /*overlapped*/) {
    *count = 0;
    const auto end = findObject<PipeEnd>(pipe);
    if (!end) {
        return FALSE;
    }
    const ssize_t result = TEMP_FAILURE_RETRY(read(end->descriptor, buffer, size));
    if (result < 0 || (result == 0 && size > 0)) {
        return fail(result < 0 ? errorFromErrno(errno) : ERROR_BROKEN_PIPE);
    }
    *count = static_cast<DWORD>(result);
    return TRUE;
}
