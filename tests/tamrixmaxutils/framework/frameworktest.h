#pragma once

#include "tamrixmaxutils/entrypoints.h"
#include "tests/support/host/scenetest.h"

#include <host/classdesc.h>
#include <host/lifecycle.h>

namespace Testing {

/// A host that knows the classes of the plug-in that is linked into the program, and with them the tests' own.
class FrameworkTest : public HostTest {
protected:
    FrameworkTest() {
        if (!ClassDirectory::GetInstance().FindClass(u"ProbeMap")) {
            HostStandin::addPlugin(u"TamrixMaxUtils", {LibDescription, LibNumberClasses, LibClassDesc, LibVersion});
        }
    }

    /// It lives at least as long as the test.
    template <class T>
    T& create(ClassDesc& desc) {
        return keep(static_cast<T*>(desc.Create()));
    }

    template <class T>
    T& keep(T* const target) {
        locks.emplace_back(target);
        return *target;
    }

private:
    std::vector<TargetLock> locks;
};

} // namespace Testing
