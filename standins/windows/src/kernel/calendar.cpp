#include <windows/calendar.h>

#include <cerrno>

int _localtime64_s(std::tm* result, const std::int64_t* time) {
    return localtime_r(time, result) ? 0 : EINVAL;
}

int _gmtime64_s(std::tm* result, const std::int64_t* time) {
    return gmtime_r(time, result) ? 0 : EINVAL;
}
