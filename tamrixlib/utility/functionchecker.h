#pragma once

#include "tamrixlib/api.h"
#include "tamrixlib/utility/atomic.h"
#include "tamrixlib/utility/flags.h"

namespace Tamrix {

enum class CheckFunction {
    /// Count all calls ever made, not only those in progress.
    COUNT_ALL_CALLS = 1,
};

namespace Detail {

/// Counts the calls of a function while they are in progress.
class TAMRIXLIB_API FunctionChecker {
public:
    FunctionChecker(Flags<CheckFunction> flags, AtomicInt& counter, const char* functionName);
    FunctionChecker(const FunctionChecker&) = delete;
    FunctionChecker& operator=(const FunctionChecker&) = delete;
    ~FunctionChecker();

private:
    AtomicInt* counter;
    Flags<CheckFunction> flags;
};

} // namespace Detail

} // namespace Tamrix
