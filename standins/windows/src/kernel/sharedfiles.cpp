#include "standins/windows/src/kernel/sharedfiles.h"

#include <windows/text.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>

namespace WindowsStandin {

FolderLock::FolderLock(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FolderLock::~FolderLock() {
    // Closing alone would not do: a child process that is just being started has a copy of the descriptor.
    flock(descriptor, LOCK_UN);
    close(descriptor);
}

std::string escapeName(const std::u16string_view name) {
    std::string result;
    for (const char c : toUtf8(name)) {
        const bool special =
            c == '/' || c == '%' || static_cast<unsigned char>(c) < ' ' || (c == '.' && result.empty());
        result += special ? '%' + toHex({&c, 1}) : std::string(1, c);
    }
    return result;
}

std::u16string unescapeName(const std::string_view escaped) {
    std::string utf8;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '%') {
            utf8 += fromHex(escaped.substr(i + 1, 2));
            i += 2;
        } else {
            utf8 += escaped[i];
        }
    }
    return toUtf16(utf8);
}

std::string toHex(const std::string_view bytes) {
    constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string result;
    for (const unsigned char byte : bytes) {
        result += {DIGITS[byte >> 4], DIGITS[byte & 0xF]};
    }
    return result;
}

std::string fromHex(const std::string_view digits) {
    std::string result;
    for (std::size_t i = 0; i + 2 <= digits.size(); i += 2) {
        unsigned char byte = 0;
        std::from_chars(digits.data() + i, digits.data() + i + 2, byte, 16);
        result += static_cast<char>(byte);
    }
    return result;
}

} // namespace WindowsStandin
