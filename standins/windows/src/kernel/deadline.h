#pragma once

#include <windows/types.h>

#include <algorithm>
#include <chrono>
#include <climits>

namespace WindowsStandin {

using Clock = std::chrono::steady_clock;

/// Rounded up; 0 for a time that has passed.
inline DWORD millisecondsUntil(const Clock::time_point time) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(time - Clock::now()).count();
    return static_cast<DWORD>(std::clamp<std::int64_t>(left, 0, INT_MAX));
}

/// A time limit in the platform's terms, counted from construction.
class Deadline {
public:
    explicit Deadline(const DWORD milliseconds)
        : limited(milliseconds != INFINITE), end(Clock::now() + std::chrono::milliseconds(milliseconds)) {}

    /// Milliseconds, or `INFINITE`.
    DWORD remaining() const { return limited ? millisecondsUntil(end) : INFINITE; }

private:
    bool limited;
    Clock::time_point end;
};

} // namespace WindowsStandin
