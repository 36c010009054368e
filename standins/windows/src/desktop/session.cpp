#include "standins/windows/src/desktop/scripteduser.h"
#include "standins/windows/src/window/toolkitloop.h"

#include <windows/session.h>
#include <windows/unattended.h>

#include <atomic>

using namespace WindowsStandin;

namespace {

std::atomic<bool> isUnattended = false;

} // namespace

void WindowsStandin::setUnattended(const bool unattended) {
    isUnattended = unattended;
}

BOOL IsUserInteractive() {
    return toolkitQueue() && !isUnattended && !isUserScripted();
}
