#include "tamrixlib/platform/interprocessevent.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/platform/winapi.h"

#include <windows/errors.h>
#include <windows/events.h>
#include <windows/handles.h>

namespace Tamrix {

InterprocessEvent::InterprocessEvent(const String& name, const Mode mode) {
    constexpr int MAX_NAME_LENGTH = 30;
    if (name.isEmpty() || name.size() > MAX_NAME_LENGTH) {
        throw Exception(u"Could not create InterprocessEvent (name is too short or long).");
    }
    handle = CreateEventW(nullptr, FALSE, FALSE, name.cStr());
    if (!handle) {
        const String reason = WinApi::getLastErrorMessage();
        throw Exception(u"Could not create InterprocessEvent " + name.quoted() + u" (" + reason + u')');
    }
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    if (mode == (existed ? Mode::CREATE : Mode::OPEN)) {
        CloseHandle(handle);
        throw Exception(u"InterprocessEvent " + name.quoted() + (existed ? u" already exists." : u" does not exist."));
    }
}

InterprocessEvent::~InterprocessEvent() {
    CloseHandle(handle);
}

void InterprocessEvent::set() {
    SetEvent(handle);
}

bool InterprocessEvent::wait(const Optional<std::int64_t>& timeoutMs) {
    return WaitForSingleObject(handle, static_cast<DWORD>(timeoutMs.valueOr(INFINITE))) == WAIT_OBJECT_0;
}

} // namespace Tamrix
