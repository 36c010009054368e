#pragma once

#include <host/types.h>

#include <cstring>

namespace HostStandin {

/// A format's message about a failed open or write, with what the system said, unless it says so already.
inline MSTR withSystemReason(const std::string& message, const int error) {
    const std::string reason = error ? std::strerror(error) : "";
    const bool isTold = reason.empty() || message.find(reason) != std::string::npos;
    return MSTR::FromUTF8(isTold ? message : message + ": " + reason);
}

} // namespace HostStandin
