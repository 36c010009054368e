#pragma once

// For the Function members that a control's owner may or may not have set.

#include "tamrixlib/utility/function.h"

namespace Tamrix::Wx {

/// Works on a copy, so the callback may clear the member that it was called through.
template <typename... TArgs>
void callIfSet(const Function<void(TArgs...)> callback, const std::type_identity_t<TArgs>... args) {
    if (callback) {
        callback(args...);
    }
}

/// Calls whatever the member holds by then. The member must outlive the result.
inline Function<void()> relayTo(const Function<void()>& member) {
    return [&member] { callIfSet(member); };
}

} // namespace Tamrix::Wx
