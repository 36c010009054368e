#pragma once

// The progress bar has no window here: what it shows is recorded, and a test plays the user who cancels.

#include <host/api.h>
#include <host/types.h>

namespace HostStandin {

struct ProgressRecord {
    MSTR title;
    bool running = false;
    bool showsBar = false;
    /// The last percentage shown.
    int percent = 0;
    /// How many times a task was started.
    int starts = 0;
};

HOST_API ProgressRecord progressRecord();

/// The user asks to cancel once the bar reaches this percentage; a negative one never.
HOST_API void cancelProgressAt(int percent);

} // namespace HostStandin
