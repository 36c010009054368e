#include "standins/host/src/bitmaps/filebackup.h"

#include "standins/host/src/files/wholefile.h"

#include <windows/paths.h>

#include <random>

namespace HostStandin {

namespace fs = std::filesystem;

// The file that a link leads to is backed up and put back, so that the link stays a link.
FileBackup::FileBackup(const std::u16string_view nativePath) : file(finalTarget(WindowsStandin::realPath(nativePath))) {
    std::error_code error;
    existed = fs::exists(file, error);
    if (fs::is_regular_file(file, error)) {
        copy = file.string() + "." + std::to_string(std::random_device()()) + ".bak";
        copied = fs::copy_file(file, copy, error);
    }
}

FileBackup::~FileBackup() {
    std::error_code ignored;
    if (!kept && copied) {
        fs::rename(copy, file, ignored);
    } else if (!kept && !existed) {
        fs::remove(file, ignored);
    } else if (!copy.empty()) {
        fs::remove(copy, ignored);
    }
}

} // namespace HostStandin
