#pragma once

#include <windows/api.h>
#include <windows/types.h>

inline constexpr WORD FOREGROUND_BLUE = 0x1;
inline constexpr WORD FOREGROUND_GREEN = 0x2;
inline constexpr WORD FOREGROUND_RED = 0x4;
inline constexpr WORD FOREGROUND_INTENSITY = 0x8;

inline constexpr DWORD STD_OUTPUT_HANDLE = -11U;

WINDOWS_API HANDLE GetStdHandle(DWORD stream);
/// Writes the terminal's colour sequence; fails when the stream is no terminal.
WINDOWS_API BOOL SetConsoleTextAttribute(HANDLE console, WORD attribute);
