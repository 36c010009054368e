// The file system functions that list folders.

#include "tamrixlib/io/fileidentity.h"
#include "tamrixlib/io/filesystem.h"

#include <windows/directories.h>

#include <algorithm>
#include <memory>
#include <set>

namespace Tamrix::Io {

namespace {

struct Entry {
    Path path;
    bool isDirectory = false;
    bool isLink = false;
};

/// Whether a recursive walk enters directory links and junctions. Whatever deletes must not: they lead out of the tree.
enum class Links { FOLLOW, SKIP };

/// Calls `visit` with the name and the attributes of each match.
template <typename TVisit>
void forEachMatch(const String& pattern, const TVisit& visit) {
    WIN32_FIND_DATAW found;
    const HANDLE handle = FindFirstFileW(pattern.cStr(), &found);
    if (handle == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::unique_ptr<void, decltype(&FindClose)> search(handle, &FindClose);
    do {
        visit(String(found.cFileName), found.dwFileAttributes);
    } while (FindNextFileW(handle, &found));
}

Stack<Entry> listFolder(const Path& folder) {
    Stack<Entry> entries;
    if (folder.isEmpty()) {
        // The pattern would stand for the root of the drive.
        return entries;
    }
    forEachMatch((folder / u"*").nativeStr(), [&](const String& name, const DWORD attributes) {
        if (name != u"." && name != u"..") {
            entries.push({folder / name, (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                          (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0});
        }
    });
    return entries;
}

/// The entries of the start folder come first; of its subfolders, the last found is visited first.
Stack<Entry> walk(const Path& start, const Flags<GetFiles> flags, const Links links) {
    std::set<Detail::FileIdentity> visited;
    Stack<Entry> entries;
    Stack<Entry> pending = {{start}};
    while (!pending.isEmpty()) {
        const Entry folder = pending.pop();

        // Only a link can lead back into the tree, so a real folder is listed whatever came before it.
        const auto identity = Detail::identifyFileOrFolder(folder.path);
        const bool isNew = identity && visited.insert(*identity).second;
        if (folder.isLink && !isNew) {
            continue;
        }
        for (Entry& entry : listFolder(folder.path)) {
            if (entry.isDirectory && flags.has(GetFiles::RECURSIVE) && (!entry.isLink || links == Links::FOLLOW)) {
                pending.push(entry);
            }
            entries.push(std::move(entry));
        }
    }
    return entries;
}

Stack<Path> findFiles(const Path& start, const Flags<GetFiles> flags, const ArrayView<const String> extensions,
                      const Links links) {
    Stack<String> wanted(extensions);
    if (!flags.has(GetFiles::KEEP_EXTENSION_CASE)) {
        std::ranges::for_each(wanted, &String::toLowerCase);
    }
    Stack<Path> files;
    for (Entry& entry : walk(start, flags, links)) {
        if (!entry.isDirectory && (wanted.isEmpty() || wanted.contains(entry.path.extension().toLowerCaseCopy()))) {
            files.push(std::move(entry.path));
        }
    }
    return files;
}

/// For a tree without files.
bool removeFolders(const Path& folder) {
    const auto removeSubfolder = [](const Entry& entry) {
        return entry.isDirectory && (entry.isLink ? removeDir(entry.path) : removeFolders(entry.path));
    };
    return std::ranges::all_of(listFolder(folder), removeSubfolder) && removeDir(folder);
}

struct PruneCandidate {
    Path path;
    int64_t size = 0;
    TimeStamp created;
};

Stack<PruneCandidate> listPruneCandidates(const Path& folder, const ArrayView<const String> extensions,
                                          const bool oldestFirst) {
    Stack<PruneCandidate> candidates;
    for (const Path& path : findFiles(folder, GetFiles::RECURSIVE, extensions, Links::SKIP)) {
        candidates.push({path, fileSize(path), {}});
    }
    if (oldestFirst) {
        constexpr TimeStamp LATEST = {std::numeric_limits<uint64_t>::max()};
        for (PruneCandidate& candidate : candidates) {
            candidate.created = getFileTimeStamp(candidate.path, TimeStampType::CREATION).valueOr(LATEST);
        }
        std::ranges::sort(candidates, std::less(), &PruneCandidate::created);
    }
    return candidates;
}

} // namespace

Stack<Path> getDirs(const Path& path, const Flags<GetFiles> flags) {
    Stack<Path> folders;
    for (Entry& entry : walk(path, flags, Links::FOLLOW)) {
        if (entry.isDirectory) {
            folders.push(std::move(entry.path));
        }
    }
    return folders;
}

Stack<Path> getFiles(const Path& path, const Flags<GetFiles> flags, const ArrayView<const String> extensions) {
    return findFiles(path, flags, extensions, Links::FOLLOW);
}

Stack<Path> resolvePathWildcards(const String& pattern) {
    const Path folder = Path(pattern).parentDirectory();
    Stack<Path> matches;
    forEachMatch(pattern, [&](const String& name, DWORD) { matches.push(folder / name); });
    return matches;
}

bool removeDirRecursive(const Path& path) {
    if (isLink(path)) {
        return removeDir(path);
    }
    return !path.isEmpty() && std::ranges::all_of(findFiles(path, GetFiles::RECURSIVE, {}, Links::SKIP), removeFile) &&
           removeFolders(path);
}

Stack<Path> pruneDirectory(const Path& path, const uint64_t budget, const PruneSubset subset,
                           const Flags<PruneDirectory> flags) {
    Stack<PruneCandidate> candidates =
        listPruneCandidates(path, subset.extensions, flags.has(PruneDirectory::SORT_BY_CREATION_TIME));
    int64_t total = 0;
    for (const PruneCandidate& candidate : candidates) {
        total += candidate.size;
    }
    if (flags.has(PruneDirectory::SPARE_LAST_FILE) && !candidates.isEmpty()) {
        candidates.pop();
    }

    Stack<Path> deleted;
    for (const PruneCandidate& candidate : candidates) {
        if (std::cmp_less(total, budget)) {
            break;
        }
        // A file that stays counts as freed all the same, which errs towards deleting less.
        total -= candidate.size;
        if (!subset.protectedNames.view().contains(candidate.path.fileName()) && removeFile(candidate.path)) {
            deleted.push(candidate.path);
        }
    }
    return deleted;
}

} // namespace Tamrix::Io
