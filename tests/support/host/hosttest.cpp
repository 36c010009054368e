#include "tests/support/host/hosttest.h"

#include "tests/support/common/folders.h"

#include <host/lifecycle.h>
#include <host/log.h>

namespace Testing {

namespace {

class HostShutDown final : public testing::Environment {
    void TearDown() override { HostStandin::shutDown(); }
};

const testing::Environment* const hostShutDown = testing::AddGlobalTestEnvironment(new HostShutDown);

} // namespace

void startHost() {
    if (!HostStandin::isRunning()) {
        HostStandin::startUp();
    }
}

HostTest::HostTest() {
    startHost();
    HostStandin::flushRedraw();
    HostStandin::takeLog();
}

HostTest::~HostTest() {
    if (HostStandin::isRunning()) {
        ip->FileReset();
        ip->SetQuietMode(TRUE);
        HostStandin::setNetServer(false);
    }
}

MSTR scratchPath(const MCHAR* fileName) {
    return MSTR::FromUTF8(newScratchFolder()) + u"/" + fileName;
}

} // namespace Testing

void PrintTo(const MSTR& text, std::ostream* out) {
    *out << '"' << text.ToUTF8() << '"';
}

void PrintTo(const Interval& interval, std::ostream* out) {
    *out << '[' << interval.Start() << ", " << interval.End() << ']';
}
