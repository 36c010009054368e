#pragma once

// The case of letters, whatever the process's locale. Both convert `length` units in place and answer that number.

#include <windows/api.h>
#include <windows/types.h>

WINDOWS_API DWORD CharLowerBuffW(LPWSTR text, DWORD length);
WINDOWS_API DWORD CharUpperBuffW(LPWSTR text, DWORD length);
