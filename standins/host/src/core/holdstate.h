#pragma once

namespace HostStandin {

/// What decides whether changes are recorded on this thread. Every change of a reference asks, so it is read in place
/// rather than through a call.
struct HoldState {
    int openSteps = 0;
    int suspensions = 0;
    int replays = 0;

    bool holding() const { return openSteps > 0 && suspensions == 0 && replays == 0; }
};

// The host library comes with the program, and its variables of each thread lie at a fixed place.
[[gnu::tls_model("initial-exec")]] extern constinit thread_local HoldState holdState;

} // namespace HostStandin
