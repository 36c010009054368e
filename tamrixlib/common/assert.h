#pragma once

// The assertion service for programs built on our libraries. Our own checks throw instead: see TAMRIX_CHECK.

#include "tamrixlib/containers/string.h"

#include <cstdint>

namespace Tamrix {

/// A failed check.
struct TAMRIXLIB_API AssertParameters {
    /// Whether the caller has already called `preAssert` for this failure.
    bool preAsserted = false;
    const char* file = "";
    std::int32_t line = 0;
    const char* condition = "";
    /// The further values that the check names, as written there and as text. Null values stand for none.
    const char* parameterNames = "";
    const std::wostringstream* values = nullptr;

    String toString() const;
};

using AssertHandler = void (*)(const AssertParameters&);

enum class AssertHandlerScope { ALL_THREADS = 0, THIS_THREAD = 1 };

/// A handler takes the place of the assert window; null brings the window back. Setting one for all threads drops those
/// of single threads. Answers the handler that was in effect for the calling thread.
TAMRIXLIB_API AssertHandler setCustomAssertHandler(AssertHandler handler, AssertHandlerScope scope);

namespace Detail {

/// For a caller that wants the debugger to stop in its own code: answers whether to break. `assertImpl` must follow on
/// the same thread, with `preAsserted` set; other threads' failures wait until then.
TAMRIXLIB_API bool preAssert(const AssertParameters& failure);

/// Hands the failure to the handler, or asks the user unless its site is ignored. Always true.
TAMRIXLIB_API bool assertImpl(const AssertParameters& failure);

} // namespace Detail

} // namespace Tamrix
