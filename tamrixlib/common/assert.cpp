#include "tamrixlib/common/assert.h"

#include "tamrixlib/common/assertwindow.h"
#include "tamrixlib/common/check.h"
#include "tamrixlib/platform/module.h"
#include "tamrixlib/platform/systeminfo.h"
#include "tamrixlib/thread/locks.h"
#include "tamrixlib/utility/debugprint.h"

#include <windows/debug.h>
#include <windows/threads.h>

#include <map>
#include <set>
#include <sstream>

namespace Tamrix {

namespace {

constexpr const char* BUILD_TIMESTAMP = __DATE__ " " __TIME__;

class Handlers {
public:
    AssertHandler effective() {
        const SimpleLock::Guard guard(lock);
        const auto own = byThread.find(GetCurrentThreadId());
        return own != byThread.end() ? own->second : global;
    }

    void set(const AssertHandler handler, const AssertHandlerScope scope) {
        const SimpleLock::Guard guard(lock);
        switch (scope) {
        case AssertHandlerScope::ALL_THREADS:
            byThread.clear();
            global = handler;
            return;
        case AssertHandlerScope::THIS_THREAD:
            byThread[GetCurrentThreadId()] = handler;
            return;
        }
        TAMRIX_STOP();
    }

private:
    SimpleLock lock;
    AssertHandler global = nullptr;
    std::map<DWORD, AssertHandler> byThread;
};

/// What the user has chosen to ignore, for the life of the process.
struct Sites {
    using Site = std::pair<std::int32_t, std::string>;

    static Site siteOf(const AssertParameters& failure) { return {failure.line, failure.file}; }
    bool ignores(const AssertParameters& failure) const { return ignoresAll || ignored.contains(siteOf(failure)); }

    /// Recursive, because the assert window's event loop can run into another failure.
    RecursiveLock lock;
    bool ignoresAll = false;
    std::set<Site> ignored;
};

Handlers& handlers() {
    static Handlers instance;
    return instance;
}

Sites& sites() {
    static Sites instance;
    return instance;
}

/// Whether `preAssert` has left the site lock held for `assertImpl`. The handlers cannot tell: they may change between
/// the two calls.
thread_local bool isSiteLockHandedOver = false;

} // namespace

String AssertParameters::toString() const {
    String text = String("File: ") + file + "\nLine: " + toStr(line) + "\nCondition: " + condition;
    if (values) {
        text += String("\nParameters: ") + parameterNames + "\nValues:     " + String::fromWide(values->str());
    }
    const Expected<String, String> system = getOsInfoString();
    return text + "\nBuild timestamp: " + BUILD_TIMESTAMP + ", OS: " + (system ? *system : system.error());
}

AssertHandler setCustomAssertHandler(const AssertHandler handler, const AssertHandlerScope scope) {
    const AssertHandler previous = handlers().effective();
    handlers().set(handler, scope);
    return previous;
}

bool Detail::preAssert(const AssertParameters& failure) {
    if (const AssertHandler handler = handlers().effective()) {
        handler(failure);
        return false;
    }
    debugPrint("!!! TASSERT fired:\n", failure.toString());
    sites().lock.lock();
    isSiteLockHandedOver = true;
    return !sites().ignores(failure) && Utils::isDebuggerAttached();
}

bool Detail::assertImpl(const AssertParameters& failure) {
    if (!failure.preAsserted && preAssert(failure)) {
        DebugBreak();
    }
    if (!std::exchange(isSiteLockHandedOver, false)) {
        return true;
    }
    const std::lock_guard guard(sites().lock, std::adopt_lock);
    if (!sites().ignores(failure)) {
        const AssertChoice choice = showAssertWindow(failure.toString());
        sites().ignoresAll |= choice == AssertChoice::IGNORE_ALL;
        if (choice == AssertChoice::IGNORE_SITE) {
            sites().ignored.insert(Sites::siteOf(failure));
        }
    }
    return true;
}

} // namespace Tamrix
