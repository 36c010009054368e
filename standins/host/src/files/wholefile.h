#pragma once

// What the host does with whole files besides reading and replacing them. Failures are thrown as HostError with the
// system's reason.

#include <host/types.h>
#include <host/wholefile.h>

#include <span>
#include <string>

namespace HostStandin {

/// The file that a real path finally names, through any links.
std::string finalTarget(const std::string& path);

/// A file that is written beside its target under another name and takes the target's place only when it is whole.
/// Until then it is listed as unfinished, so that a process that is killed meanwhile leaves nothing behind for long.
class PartialFile {
public:
    /// Creates the empty temporary file. Throws when it cannot.
    explicit PartialFile(const MSTR& target);
    PartialFile(const PartialFile&) = delete;
    /// Removes the temporary file unless it was committed.
    ~PartialFile();

    /// The real path to write to.
    const std::string& path() const { return partial; }
    /// Appends bytes to the temporary file. Throws unless all of them were written.
    void write(std::span<const BYTE> bytes);
    /// Makes sure that what was written is on the disk, and puts the file in the target's place.
    void commit();

private:
    std::string target;
    std::string partial;
    std::string entry;
    int descriptor = -1;
    bool committed = false;
};

/// A name unique to this process, for the files that are written beside a target.
std::string uniqueSuffix();

/// Lists a file that is being written as unfinished, under the suffix of its name, with the lines that the next start
/// needs if the process is killed meanwhile. Answers the entry, which the writer removes when it is done. Throws when
/// it cannot.
std::string listUnfinished(const std::string& suffix, const std::string& note);

/// Removes what killed processes left of the files that they were writing, and puts back the files that they were
/// writing over in place from their copies. Run at start.
void removeUnfinishedFiles();

} // namespace HostStandin
