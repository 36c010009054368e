#pragma once

#include "tamrixlib/api.h"

namespace Tamrix {

namespace Detail {

/// Records how long its scope takes, nested in the traced scopes around it. For one thread at a time.
class TAMRIXLIB_API FunctionTracer {
public:
    /// The texts must live until the trace is dumped. The dump shows the second, then the first in parentheses.
    FunctionTracer(const char* firstText, const char* secondText);
    FunctionTracer(const FunctionTracer&) = delete;
    FunctionTracer& operator=(const FunctionTracer&) = delete;
    ~FunctionTracer();
};

} // namespace Detail

/// Writes the latest top-level trace to the next numbered file in C:/Tamrix, then forgets the finished traces of the
/// current scope. Throws when the file cannot be written.
TAMRIXLIB_API void dumpTraces();

} // namespace Tamrix
