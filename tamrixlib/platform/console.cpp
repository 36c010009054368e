#include "tamrixlib/platform/console.h"

#include "tamrixlib/common/check.h"

#include <windows/console.h>

namespace Tamrix::Console {

namespace {

WORD attributeOf(const Color color) {
    switch (color) {
    case Color::DEFAULT:
        return FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
    case Color::GREEN:
        return FOREGROUND_INTENSITY | FOREGROUND_GREEN;
    case Color::YELLOW:
        return FOREGROUND_INTENSITY | FOREGROUND_RED | FOREGROUND_GREEN;
    case Color::RED:
        return FOREGROUND_INTENSITY | FOREGROUND_RED;
    }
    TAMRIX_STOP();
}

} // namespace

void setColor(const Color color) {
    SetConsoleTextAttribute(GetStdHandle(STD_OUTPUT_HANDLE), attributeOf(color));
}

} // namespace Tamrix::Console
