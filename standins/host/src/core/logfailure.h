#pragma once

#include <host/interface.h>
#include <host/lifecycle.h>
#include <host/log.h>

namespace HostStandin {

/// For the calls that tell a plug-in of a failure only by their answer: the reason goes to the log.
template <class Work>
BOOL loggingFailure(const BOOL dialog, const MCHAR* title, const Work& work) {
    try {
        work();
        return TRUE;
    } catch (const HostError& error) {
        GetCOREInterface()->Log()->LogEntry(SYSLOG_ERROR, dialog, title, MSTR::FromUTF8(error.what()));
        return FALSE;
    }
}

} // namespace HostStandin
