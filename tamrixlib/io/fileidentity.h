#pragma once

#include "tamrixlib/io/path.h"
#include "tamrixlib/utility/optional.h"

#include <compare>
#include <cstdint>

namespace Tamrix::Detail {

/// Tells a file or folder from every other one on the machine, by whatever path or link it is reached.
struct FileIdentity {
    uint32_t volume = 0;
    uint64_t index = 0;

    auto operator<=>(const FileIdentity&) const = default;
};

/// Nothing when the path cannot be opened.
Optional<FileIdentity> identifyFileOrFolder(const Io::Path& path);

} // namespace Tamrix::Detail
