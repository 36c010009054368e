#pragma once

#include "tamrixlib/containers/autoptr.h"

#include <windows/handles.h>

namespace Tamrix::Detail {

/// A kernel handle that is closed with its owner. Adopt only one that opened: INVALID_HANDLE_VALUE is not null.
struct HandleCloser {
    void operator()(const HANDLE handle) const noexcept { CloseHandle(handle); }
};
using OwnedHandle = AutoPtr<void, HandleCloser>;

} // namespace Tamrix::Detail
