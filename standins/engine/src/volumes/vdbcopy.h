#pragma once

#include "standins/engine/src/volumes/vdblayout.h"

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/io/path.h"

#include <string>
#include <vector>

namespace Tamrix::Engine {

/// What a reader may take from an OpenVDB file of unknown origin, read by OpenVDB itself in a process of its own: a
/// damaged file, or one that claims more than its length holds, is refused there and cannot take down the process that
/// asked. The copy is an unnamed file that the reader writes through a descriptor that it inherits and that nothing
/// else can open; it is sealed once the reader has ended, checked against the length that the reader says it wrote,
/// and goes with this object.
class VdbCopy {
public:
    enum class Content {
        /// Each grid's kind, name, transform and box, without its cells.
        DESCRIPTIONS,
        /// The grids of the names, or the three components of a vector of that name.
        GRIDS,
    };

    /// One grid of the copy. Its records are checked against the copy's length: the tiles and leaves that it counts
    /// lie at the offsets within the copy.
    struct Grid {
        VdbLayout::GridRecord record{};
        std::string name;
        std::uint64_t tilesAt = 0;
        std::uint64_t leavesAt = 0;
    };

    /// Throws OpenVdbException with the reason when the file cannot be read.
    VdbCopy(const Io::Path& source, Content content, const Stack<String>& gridNames = {});
    ~VdbCopy();
    VdbCopy(const VdbCopy&) = delete;
    VdbCopy& operator=(const VdbCopy&) = delete;

    /// In the order of the file, or of the names asked for.
    const std::vector<Grid>& grids() const { return entries; }

    /// The first grid of the name, or null.
    const Grid* find(const std::string& name) const;

    /// Reads bytes of the copy from the offset, from any number of threads at once. Throws OpenVdbException when the
    /// copy holds fewer.
    void read(std::uint64_t offset, void* into, std::size_t bytes) const;

    /// The bytes of the copy from the offset, where they can be read as long as this object lives, from any number of
    /// threads at once. Throws OpenVdbException when the copy holds fewer.
    const char* view(std::uint64_t offset, std::size_t bytes) const;

    /// Throws OpenVdbException for the source with the reason.
    [[noreturn]] void fail(const std::string& reason) const;

private:
    void takeRecords();

    Io::Path source;
    int descriptor = -1;
    std::uint64_t length = 0;
    /// The sealed copy, mapped whole.
    const char* mapped = nullptr;
    std::vector<Grid> entries;
};

/// The path as messages quote it.
String quotedVdbPath(const Io::Path& path);

} // namespace Tamrix::Engine
