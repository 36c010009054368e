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

/// Removes what killed processes left of the files that they were writing. Run at start.
void removeUnfinishedFiles();

} // namespace HostStandin
