#pragma once

// The OpenVDB volume grid: a participating medium read from a file or a numbered sequence of files.

#include "tamrixlib/io/path.h"

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID VOLUME_GRID_CLASS_ID(0x560dea7e, 0x16c414c4);

/// Which file, or pair of files to blend, the volume grid shows at a time.
struct FrameSelection {
    /// The file shown; empty when nothing is shown.
    Io::Path first;
    /// The next file to blend towards; empty when `blend` is 0.
    Io::Path second;
    /// The weight of `second`, in (0, 1) when it is set.
    float blend = 0.f;
    /// A file is shown. When clear, the other fields mean nothing.
    bool valid = false;
    /// The frame of the sequence for the time; 0 for a single file.
    float frame = 0.f;
};

} // namespace Tamrix
