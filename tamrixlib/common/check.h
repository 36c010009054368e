#pragma once

#include "tamrixlib/api.h"

namespace Tamrix::Detail {

/// Throws an Exception. For headers that lie below String and so cannot include its definition.
[[noreturn]] TAMRIXLIB_API void throwException(const char* message);

[[noreturn]] TAMRIXLIB_API void throwStop(const char* file, int line);

} // namespace Tamrix::Detail

/// Reports an impossible state: throws an Exception with the message "STOP@file(line)".
#define TAMRIX_STOP() ::Tamrix::Detail::throwStop(__FILE__, __LINE__)

/// TAMRIX_STOP unless the condition holds. Evaluated in every build.
#define TAMRIX_CHECK(...) ((__VA_ARGS__) ? void() : TAMRIX_STOP())
