#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/io/path.h"

#include <string>

namespace Tamrix::Engine {

/// A copy, written by OpenVDB itself in a process of its own, of what a reader may take from an OpenVDB file of unknown
/// origin: a damaged file, or one that claims more than its length holds, is refused there and cannot take down the
/// process that asked. The copy goes with this object.
class VdbCopy {
public:
    enum class Content {
        /// Each grid's kind, name, transform and box, without its cells.
        DESCRIPTIONS,
        /// The grids of the names, or the three components of a vector of that name.
        GRIDS,
    };

    /// Throws OpenVdbException with the reason when the file cannot be read.
    VdbCopy(const Io::Path& source, Content content, const Stack<String>& gridNames = {});
    ~VdbCopy();
    VdbCopy(const VdbCopy&) = delete;
    VdbCopy& operator=(const VdbCopy&) = delete;

    /// A real path.
    const std::string& path() const { return copy; }

private:
    std::string copy;
};

/// The path as messages quote it.
String quotedVdbPath(const Io::Path& path);

} // namespace Tamrix::Engine
