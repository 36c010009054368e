#include <windows/console.h>

#include <cstdio>
#include <unistd.h>

HANDLE GetStdHandle(const DWORD stream) {
    return stream == STD_OUTPUT_HANDLE ? stdout : INVALID_HANDLE_VALUE;
}

BOOL SetConsoleTextAttribute(const HANDLE console, const WORD attribute) {
    if (console != stdout || !isatty(fileno(stdout))) {
        return FALSE;
    }
    // A terminal counts the primaries the other way round.
    const int color = (attribute & FOREGROUND_RED ? 1 : 0) + (attribute & FOREGROUND_GREEN ? 2 : 0) +
                      (attribute & FOREGROUND_BLUE ? 4 : 0);
    constexpr int FOREGROUND_BLACK = 30;
    constexpr int FOREGROUND_BRIGHT_BLACK = 90;
    std::printf("\033[%dm", (attribute & FOREGROUND_INTENSITY ? FOREGROUND_BRIGHT_BLACK : FOREGROUND_BLACK) + color);
    return std::fflush(stdout) == 0;
}
