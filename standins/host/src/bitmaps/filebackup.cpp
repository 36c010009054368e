#include "standins/host/src/bitmaps/filebackup.h"

#include "standins/host/src/files/wholefile.h"

#include <host/lifecycle.h>
#include <windows/paths.h>

namespace HostStandin {

namespace fs = std::filesystem;

// The file that a link leads to is backed up and put back, so that the link stays a link. The copy is listed as
// unfinished with the length that it must have, so that the next start puts back what a killed process left half
// written.
FileBackup::FileBackup(const std::u16string_view nativePath) : file(finalTarget(WindowsStandin::realPath(nativePath))) {
    std::error_code error;
    existed = fs::exists(file, error);
    if (!fs::is_regular_file(file, error)) {
        return;
    }
    const std::uintmax_t size = fs::file_size(file, error);
    const std::string suffix = uniqueSuffix();
    copy = file.parent_path() / ("." + file.filename().string() + "." + suffix + ".bak");
    try {
        entry = listUnfinished(suffix, copy.string() + '\n' + std::to_string(size));
    } catch (const HostError&) {
        copy.clear();
        return;
    }
    copied = !error && fs::copy_file(file, copy, error);
}

// The copy goes before its entry: a process killed in between leaves an entry that names no copy, which is dropped.
FileBackup::~FileBackup() {
    std::error_code ignored;
    if (!kept && copied) {
        fs::rename(copy, file, ignored);
    } else if (!kept && !existed) {
        fs::remove(file, ignored);
    } else if (!copy.empty()) {
        fs::remove(copy, ignored);
    }
    if (!entry.empty()) {
        fs::remove(entry, ignored);
    }
}

} // namespace HostStandin
