#pragma once

#include <windows/api.h>

#include <cstdint>
#include <ctime>

// The run time's thread-safe conversions of seconds since 1970. They answer 0, or an errno value.

WINDOWS_API int _localtime64_s(std::tm* result, const std::int64_t* time);
WINDOWS_API int _gmtime64_s(std::tm* result, const std::int64_t* time);
