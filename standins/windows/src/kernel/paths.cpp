#include <windows/paths.h>

#include <windows/text.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace WindowsStandin {

namespace {

constexpr std::string_view DRIVE_FOLDER = "/drive_";
constexpr std::string_view NETWORK_FOLDER = "/unc";

bool removePrefix(std::string_view& text, const std::string_view prefix) {
    const bool found = text.starts_with(prefix);
    if (found) {
        text.remove_prefix(prefix.size());
    }
    return found;
}

/// Like `removePrefix`, but only where the prefix ends at a separator or with the path.
bool removeFolder(std::string_view& path, const std::string_view folder) {
    return (path.size() <= folder.size() || path[folder.size()] == '/') && removePrefix(path, folder);
}

bool isLetter(const char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isPresent(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

std::string environmentValue(const char* const name) {
    const char* const value = std::getenv(name);
    return value ? value : "";
}

/// Takes the root off a path and answers the real folder that it stands for, which is empty for a relative path.
std::string takeRoot(std::string_view& path) {
    const bool isLong = removePrefix(path, "//?/");
    if (path.size() >= 2 && isLetter(path[0]) && path[1] == ':') {
        const char letter = static_cast<char>(path[0] | 0x20);
        path.remove_prefix(2);
        const std::string drive = tamrixHome().append(DRIVE_FOLDER) + letter;
        if (letter == 'c') {
            std::error_code ignored;
            fs::create_directories(drive, ignored);
        }
        return drive;
    }
    if (removePrefix(path, isLong ? "UNC/" : "//")) {
        return tamrixHome().append(NETWORK_FOLDER);
    }
    return path.starts_with('/') ? "/" : "";
}

fs::path storedName(const fs::path& folder, const fs::path& name) {
    if (isPresent(folder / name)) {
        return name;
    }
    const std::u16string wanted = toUtf16(name.native());
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (equalIgnoringCase(toUtf16(entry->path().filename().native()), wanted)) {
            return entry->path().filename();
        }
    }
    return name;
}

std::optional<std::string> pathOnDrive(std::string_view real, const std::string& home) {
    if (home.empty() || !removeFolder(real, home)) {
        return {};
    }
    if (removeFolder(real, NETWORK_FOLDER) && !real.empty()) {
        return std::string("/").append(real);
    }
    if (removePrefix(real, DRIVE_FOLDER) && !real.empty() && isLetter(real[0]) &&
        (real.size() == 1 || real[1] == '/')) {
        const std::string drive{static_cast<char>(real[0] & ~0x20), ':'};
        return drive + std::string(real.size() == 1 ? "/" : real.substr(1));
    }
    return {};
}

} // namespace

std::string tamrixHome() {
    fs::path home = environmentValue("TAMRIX_HOME");
    if (home.empty()) {
        const fs::path data = environmentValue("XDG_DATA_HOME");
        home = (data.empty() ? fs::path(environmentValue("HOME")) / ".local/share" : data) / "tamrix";
    }
    std::error_code ignored;
    return (fs::absolute(home, ignored) / "").lexically_normal().parent_path();
}

std::string realPath(const std::u16string_view native) {
    std::string generic = toUtf8(native);
    std::ranges::replace(generic, '\\', '/');
    std::string_view rest = generic;
    fs::path result = takeRoot(rest);

    // Below a root, ".." must not climb out of it.
    const fs::path names = result.empty() ? fs::path(rest).lexically_normal()
                                          : fs::path(std::string("/").append(rest)).lexically_normal().relative_path();
    for (const fs::path& name : names) {
        if (!name.empty()) {
            result /= storedName(result, name);
        }
    }
    if (generic.ends_with('/')) {
        result /= "";
    }
    return result;
}

std::u16string nativePath(const std::string_view real) {
    const std::string home = tamrixHome();
    std::optional<std::string> mapped = pathOnDrive(real, home);
    if (!mapped) {
        // Paths that come from the system have their links resolved.
        std::error_code ignored;
        mapped = pathOnDrive(real, fs::canonical(home, ignored));
    }
    std::u16string result = toUtf16(mapped ? std::string_view(*mapped) : real);
    std::ranges::replace(result, u'/', u'\\');
    return result;
}

} // namespace WindowsStandin
