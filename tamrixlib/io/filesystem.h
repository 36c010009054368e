#pragma once

// The file system, apart from the content of files. What fails answers false or nothing unless it says otherwise,
// and partial work is never undone.

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/array.h"
#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/utility/optional.h"

#include <cstdint>

namespace Tamrix::Io {

/// Hundreds of nanoseconds since 1 January 1601, UTC.
struct TimeStamp {
    uint64_t value = 0;

    bool operator==(const TimeStamp&) const = default;
    bool operator<(const TimeStamp& other) const { return value < other.value; }
};

enum class TimeStampType {
    LAST_WRITE = 0,
    LAST_ACCESS = 1,
    CREATION = 2,
};

enum class CopyFile {
    OVERWRITE = 1 << 0,
};

enum class GetFiles {
    RECURSIVE = 1 << 0,
    /// The wanted extensions are not lower-cased. Those of the files always are.
    KEEP_EXTENSION_CASE = 1 << 1,
};

enum class PruneDirectory {
    /// Oldest first.
    SORT_BY_CREATION_TIME = 1 << 0,
    SPARE_LAST_FILE = 1 << 1,
};

/// The files of a tree that pruneDirectory weighs and may delete.
struct PruneSubset {
    /// Which files count; all of them when it is empty.
    Array<String> extensions;
    /// File names, case included, that count but are never deleted.
    Array<String> protectedNames;
};

/// Hears of the folders that createDirs makes.
class TAMRIXLIB_API FileSystemObserver : public Polymorphic {
public:
    /// The path ends with a separator.
    virtual void onDirectoryCreated(const Path& path) = 0;
};

TAMRIXLIB_API bool fileExists(const Path& path);
/// Also true when the path cannot be looked up for any reason but that it is missing.
TAMRIXLIB_API bool dirExists(const Path& path);
/// Also true when the path cannot be looked up for any reason but that it is missing.
TAMRIXLIB_API bool isLink(const Path& path);
TAMRIXLIB_API bool pathExists(const Path& path);

/// -1 for a directory and for a file that cannot be opened.
TAMRIXLIB_API int64_t fileSize(const Path& path);
TAMRIXLIB_API bool fileIsEmptyOrNonExistent(const Path& path);
/// Identifies a file within its volume. Throws Exception::fileAccess.
TAMRIXLIB_API uint64_t fileId(const Path& path);
/// Nothing for a file that is missing or being written.
TAMRIXLIB_API Optional<TimeStamp> getFileTimeStamp(const Path& path, TimeStampType type);
/// The short name of an existing file, for interfaces that know no Unicode.
TAMRIXLIB_API String::CharBuffer<char> getPathAs8BitCharacters(const Path& path);

TAMRIXLIB_API bool moveFile(const Path& source, const Path& target, Flags<CopyFile> flags = {});
TAMRIXLIB_API bool removeFile(const Path& path);
/// The directory must be empty.
TAMRIXLIB_API bool removeDir(const Path& path);
/// Stops at the first failure. A link is removed, never what it leads to.
TAMRIXLIB_API bool removeDirRecursive(const Path& path);
/// Creates the directory and its missing parents.
TAMRIXLIB_API bool createDirs(const Path& path);
TAMRIXLIB_API bool setWorkingDirectory(const Path& path);

/// A recursive listing follows links, except to folders that it has already visited.
TAMRIXLIB_API Stack<Path> getDirs(const Path& path, Flags<GetFiles> flags = {});
/// The extensions are given without their dots; none means every file.
TAMRIXLIB_API Stack<Path> getFiles(const Path& path, Flags<GetFiles> flags = {},
                                   ArrayView<const String> extensions = {});
/// Every file and folder, "." and ".." included, that matches the * and ? in the pattern's last component.
TAMRIXLIB_API Stack<Path> resolvePathWildcards(const String& pattern);
/// The first of "name.ext", "name (1).ext", "name (2).ext" and so on that no file has.
TAMRIXLIB_API Path getUniqueFileName(const Path& path);

/// Deletes files of a tree until they take less than `budget` bytes, and returns them. Links are not followed.
TAMRIXLIB_API Stack<Path> pruneDirectory(const Path& path, uint64_t budget, PruneSubset subset,
                                         Flags<PruneDirectory> flags = {});

/// The observer hears of what createDirs creates for as long as it lives. Must not run beside createDirs.
TAMRIXLIB_API void registerFileSystemObserver(WeakPtr<FileSystemObserver> observer);

} // namespace Tamrix::Io
