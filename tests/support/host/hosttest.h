#pragma once

#include <host/hold.h>
#include <host/interface.h>
#include <host/types.h>

#include <gtest/gtest.h>

namespace Testing {

/// A test in a running host, in quiet mode and with an empty scene. The host starts with the first such test and
/// shuts down after the last one, so plug-ins that one test loads stay loaded.
class HostTest : public testing::Test {
protected:
    HostTest();
    /// Empties the scene, so that what a test leaves there does not outlive the program's statics.
    ~HostTest() override;

    IObjParam* const ip = GetCOREInterface();
};

/// Starts the host for the rest of the program, unless it is running.
void startHost();

/// A path in a new, empty folder.
MSTR scratchPath(const MCHAR* fileName);

/// Runs `change` as one undo step.
template <class Change>
void undoably(const Change& change, const MCHAR* name = u"Change") {
    theHold.Begin();
    change();
    theHold.Accept(name);
}

} // namespace Testing

// How failed expectations show the host's types.
void PrintTo(const MSTR& text, std::ostream* out);
void PrintTo(const Interval& interval, std::ostream* out);
