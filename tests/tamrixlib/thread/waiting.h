#pragma once

#include "tamrixlib/thread/thread.h"

#include <chrono>

namespace Testing {

inline constexpr std::size_t STACK_SIZE = 1 << 20;
inline constexpr std::int64_t PATIENCE_MS = 60'000;

/// Waits, without a message loop, for another thread to bring something about.
template <typename TCondition>
[[nodiscard]] bool eventually(const TCondition& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PATIENCE_MS);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        Tamrix::Utils::sleep(1);
    }
    return condition();
}

} // namespace Testing
