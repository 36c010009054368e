#include "apps/shared/outputfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace TamrixPrograms {
namespace {

namespace fs = std::filesystem;

/// Where the file's own name starts, after the last separator of either kind.
std::size_t namePosition(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == path.npos ? 0 : separator + 1;
}

/// At least `width` digits, after the sign of a frame before 0.
std::string paddedNumber(const int frame, const std::size_t width) {
    char digits[32];
    const int count = std::snprintf(digits, sizeof(digits), "%s%0*lld", frame < 0 ? "-" : "",
                                    int(std::min<std::size_t>(width, 16)), std::llabs(frame));
    return std::string(digits, std::size_t(count));
}

OutputError cannotSave(const std::string& shown, const std::string& why) {
    return OutputError("\"" + shown + "\" cannot be saved: " + why);
}

/// A folder that exists and refuses to make a file says that the file does not exist, as /proc does.
std::string creationReason(const int error) {
    return error == ENOENT ? "it takes no new files" : std::strerror(error);
}

/// Whether a file can be made in the folder, by making one.
void checkWritable(const fs::path& folder, const std::string& shownFolder, const std::string& shown) {
    const fs::path probe = folder / (".tamrix-host-" + std::to_string(getpid()) + ".probe");
    const int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
        throw cannotSave(shown, "the folder \"" + shownFolder + "\" cannot be written to: " + creationReason(errno));
    }
    close(file);
    std::error_code ignored;
    fs::remove(probe, ignored);
}

} // namespace

std::string folderOf(const std::string& path) {
    const std::size_t name = namePosition(path);
    return name == 0 ? "." : path.substr(0, name - 1).empty() ? path.substr(0, 1) : path.substr(0, name - 1);
}

std::string frameFileName(const std::string& pattern, const int frame, const bool needsNumber) {
    constexpr std::size_t HOST_DIGITS = 4;
    const std::size_t nameStart = namePosition(pattern);
    std::string name = pattern;
    bool numbered = false;
    for (std::size_t first = name.find('#', nameStart); first != name.npos; first = name.find('#', first)) {
        const std::size_t length = std::min(name.find_first_not_of('#', first), name.size()) - first;
        const std::string digits = paddedNumber(frame, length);
        name.replace(first, length, digits);
        first += digits.size();
        numbered = true;
    }
    if (numbered || !needsNumber) {
        return name;
    }
    const std::size_t dot = name.rfind('.');
    return name.insert(dot == name.npos || dot < nameStart ? name.size() : dot, paddedNumber(frame, HOST_DIGITS));
}

void checkFolder(const fs::path& file, const std::string& shown) {
    const fs::path folder = file.parent_path();
    const std::string shownFolder = folderOf(shown);
    struct stat status = {};
    if (stat(folder.c_str(), &status) != 0) {
        const int reason = errno;
        throw cannotSave(shown, reason == ENOENT
                                    ? "its folder does not exist"
                                    : "its folder \"" + shownFolder + "\" cannot be reached: " + std::strerror(reason));
    }
    if (!S_ISDIR(status.st_mode)) {
        throw cannotSave(shown, "its folder \"" + shownFolder + "\" is a file");
    }
    checkWritable(folder, shownFolder, shown);
}

void checkTarget(const fs::path& file, const std::string& shown) {
    struct stat status = {};
    if (stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        throw cannotSave(shown, S_ISDIR(status.st_mode) ? "it is a folder" : "it is no regular file");
    }
}

std::string printableName(const std::string& name) {
    const auto isControl = [](const unsigned char c) { return c < 0x20 || c == 0x7f; };
    if (std::ranges::none_of(name, isControl)) {
        return name;
    }
    constexpr std::pair<char, const char*> ESCAPES[] = {
        {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}, {'"', "\\\""}, {'\\', "\\\\"}};
    std::string quoted = "\"";
    for (const char c : name) {
        const auto escape = std::ranges::find(ESCAPES, c, &std::pair<char, const char*>::first);
        if (escape != std::end(ESCAPES)) {
            quoted += escape->second;
        } else if (isControl(static_cast<unsigned char>(c))) {
            char code[8];
            std::snprintf(code, sizeof(code), "\\x%02x", unsigned(static_cast<unsigned char>(c)));
            quoted += code;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

} // namespace TamrixPrograms
