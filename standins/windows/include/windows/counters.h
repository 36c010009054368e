#pragma once

// Performance counters. There are three, all of "\Processor Information(_Total)": "Processor Frequency",
// "% of Maximum Frequency" and "% Processor Performance".

#include <windows/api.h>
#include <windows/errors.h>
#include <windows/types.h>

using PDH_STATUS = DWORD;
using PDH_HQUERY = HANDLE;
using PDH_HCOUNTER = HANDLE;

inline constexpr PDH_STATUS PDH_CSTATUS_NO_COUNTER = 0xC0000BB9;
inline constexpr PDH_STATUS PDH_INVALID_HANDLE = 0xC0000BBC;
inline constexpr PDH_STATUS PDH_INVALID_ARGUMENT = 0xC0000BBD;
inline constexpr PDH_STATUS PDH_INVALID_DATA = 0xC0000BC6;

inline constexpr DWORD PDH_FMT_DOUBLE = 0x200;

struct PDH_FMT_COUNTERVALUE {
    double doubleValue;
};

/// Only live data can be queried: the source must be null.
WINDOWS_API PDH_STATUS PdhOpenQueryW(LPCWSTR source, DWORD_PTR userData, PDH_HQUERY* query);
WINDOWS_API PDH_STATUS PdhAddEnglishCounterW(PDH_HQUERY query, LPCWSTR path, DWORD_PTR userData, PDH_HCOUNTER* counter);
WINDOWS_API PDH_STATUS PdhCollectQueryData(PDH_HQUERY query);

/// The value at the last collection.
WINDOWS_API PDH_STATUS PdhGetFormattedCounterValue(PDH_HCOUNTER counter, DWORD format, DWORD* type,
                                                   PDH_FMT_COUNTERVALUE* value);

/// Also removes the query's counters.
WINDOWS_API PDH_STATUS PdhCloseQuery(PDH_HQUERY query);
