#pragma once

#include "tamrixlib/lib.h"

namespace Testing {

/// Keeps the base library's global services running for as long as it lives.
class StartedLib {
public:
    StartedLib() { Tamrix::Lib::startup(); }
    StartedLib(const StartedLib&) = delete;
    StartedLib& operator=(const StartedLib&) = delete;
    ~StartedLib() { Tamrix::Lib::shutdown(); }
};

} // namespace Testing
