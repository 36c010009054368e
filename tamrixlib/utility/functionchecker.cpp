#include "tamrixlib/utility/functionchecker.h"

namespace Tamrix::Detail {

FunctionChecker::FunctionChecker(const Flags<CheckFunction> flags, AtomicInt& counter, const char* /*functionName*/)
    : counter(&counter), flags(flags) {
    ++counter;
}

FunctionChecker::~FunctionChecker() {
    if (!flags.has(CheckFunction::COUNT_ALL_CALLS)) {
        --*counter;
    }
}

} // namespace Tamrix::Detail
