#include "tamrixlib/io/replacefile.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filestream.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/standardpaths.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/platform/winapi.h"

#include <windows/directories.h>
#include <windows/files.h>
#include <windows/handles.h>
#include <windows/paths.h>
#include <windows/processes.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Tamrix::Io {

namespace {

constexpr const char16_t* TEMPORARY_PREFIX = u"~tx";

/// One file per unfinished replacement, named for its process, that holds the temporary file's path.
Optional<Path> journalFolder() {
    const Expected<Path> temporary = StandardPaths::temporary();
    return temporary ? Optional<Path>(*temporary / u"Tamrix unfinished") : Optional<Path>();
}

/// The file that a path finally names, through links; the path itself for a file that does not exist yet.
Path finalTarget(const Path& path) {
    const HANDLE file =
        CreateFileW(path.platformStr().cStr(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return path;
    }
    char16_t resolved[MAX_PATH];
    const DWORD length = GetFinalPathNameByHandleW(file, resolved, MAX_PATH, 0);
    CloseHandle(file);
    return length > 0 && length < MAX_PATH ? Path(String(resolved)) : path;
}

Exception withReason(const Exception& failure, const String& reason) {
    return reason.isEmpty() ? failure : Exception(failure.getMessage() + u": " + reason);
}

/// Writes, and gives a failure the reason that the run time left, which the streams do not tell.
template <typename TWrite>
void writeSayingWhy(const TWrite& write) {
    errno = 0;
    try {
        write();
    } catch (const Exception& failure) {
        const int error = errno;
        throw withReason(failure, error ? String::fromUtf8(std::strerror(error)) : String());
    }
}

bool isRunning(const DWORD process) {
    if (process == GetCurrentProcessId()) {
        return true;
    }
    const HANDLE opened = OpenProcess(PROCESS_ALL_ACCESS, FALSE, process);
    if (!opened) {
        return false;
    }
    CloseHandle(opened);
    return true;
}

/// The temporary file and its note in the journal, both removed unless the file took the target's place.
class Replacement : public Noncopyable {
public:
    explicit Replacement(const Path& path) : requested(path), target(finalTarget(path)) {
        char16_t name[MAX_PATH];
        // A bare file name lies in the working folder.
        const Path folder = target.parentDirectory().isEmpty() ? Path(u".") : target.parentDirectory();
        if (GetTempFileNameW(folder.platformStr().cStr(), TEMPORARY_PREFIX, 0, name) == 0) {
            throw withReason(Exception::fileAccess(path), WinApi::getLastErrorMessage());
        }
        partial = Path(String(name));
        // Without its note the temporary file is only missed after a kill, so the write goes on.
        if (const Optional<Path> journal = journalFolder(); journal && createDirs(*journal)) {
            static std::atomic<int> counter = 0;
            note = *journal / (toStr(GetCurrentProcessId()) + u'-' + toStr(counter++) + u".txt");
            try {
                writeTextFile(note, partial.genericStr(), TextEncoding::UTF8, {});
            } catch (const Exception&) {
                removeFile(std::exchange(note, {}));
            }
        }
    }

    ~Replacement() {
        if (!committed) {
            removeFile(partial);
        }
        if (!note.isEmpty()) {
            removeFile(note);
        }
    }

    /// Fills the temporary file. A failure is told of the file being saved, as the caller named it: the temporary
    /// file is ours, and its name means nothing to the user.
    void fill(const std::function<void(const Path& temporary)>& write) const {
        try {
            write(partial);
        } catch (const Exception& failure) {
            throw Exception(naming(failure.getMessage()));
        }
    }

    /// Moving with write-through waits until the file and the move are on the disk.
    void commit() {
        if (!moveFile(partial, target, CopyFile::OVERWRITE)) {
            throw withReason(Exception::fileAccess(requested), WinApi::getLastErrorMessage());
        }
        committed = true;
    }

private:
    /// The text with each spelling of the temporary file's path, the longest first, spelt so of the requested path.
    String naming(String text) const {
        std::pair<String, String> spellings[] = {{partial.nativeStr(), requested.nativeStr()},
                                                 {partial.genericStr(), requested.genericStr()},
                                                 {partial.shownStr(), requested.shownStr()}};
        std::ranges::sort(spellings, [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        for (const auto& [temporary, wanted] : spellings) {
            if (!temporary.isEmpty()) {
                text.replaceAll(temporary, wanted);
            }
        }
        return text;
    }

    Path requested;
    Path target;
    Path partial;
    Path note;
    bool committed = false;
};

} // namespace

/// A device or a pipe is written into: it has no folder of its own, and no file may take its place.
bool isSpecialFile(const Path& path) {
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(WindowsStandin::realPath(path.nativeStr().view()), error);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

void replaceBinaryFile(const Path& path, const ArrayView<const uint8_t> data) {
    if (isSpecialFile(path)) {
        writeSayingWhy([&] { writeBinaryFile(path, data); });
        return;
    }
    Replacement replacement(path);
    replacement.fill([&](const Path& temporary) { writeSayingWhy([&] { writeBinaryFile(temporary, data); }); });
    replacement.commit();
}

void replaceTextFile(const Path& path, const String& text, const TextEncoding encoding,
                     const Flags<TextOutputStream::Open> flags) {
    if (isSpecialFile(path)) {
        writeSayingWhy([&] { writeTextFile(path, text, encoding, flags); });
        return;
    }
    Replacement replacement(path);
    replacement.fill(
        [&](const Path& temporary) { writeSayingWhy([&] { writeTextFile(temporary, text, encoding, flags); }); });
    replacement.commit();
}

void replaceFile(const Path& path, const std::function<void(const Path& temporary)>& write) {
    if (isSpecialFile(path)) {
        write(path);
        return;
    }
    Replacement replacement(path);
    replacement.fill(write);
    replacement.commit();
}

void removeUnfinishedFiles() {
    const Optional<Path> journal = journalFolder();
    if (!journal) {
        return;
    }
    for (const Path& note : getFiles(*journal, {}, {u"txt"})) {
        DWORD writer = 0;
        const String name = note.fileName();
        if (!fromStr(name.getSubstr(0, name.find(u"-")), writer) || isRunning(writer)) {
            continue;
        }
        // Only a temporary file of ours is ever removed, whatever the note says.
        if (const Expected<String> partial = readTextFile(note)) {
            const Path file(partial->trimmed());
            if (file.fileName().startsWith(TEMPORARY_PREFIX) && file.extension().equalsIgnoringCase(u"tmp")) {
                removeFile(file);
            }
        }
        removeFile(note);
    }
}

} // namespace Tamrix::Io
