#include "tamrixlib/lib.h"

#include "tamrixlib/io/replacefile.h"

#include "tamrixlib/common/assertwindow.h"
#include "tamrixlib/platform/gdiutils.h"
#include "tamrixlib/thread/mainthread.h"
#include "tamrixlib/thread/scheduler.h"
#include "tamrixlib/utility/translationtable.h"

#include <atomic>

namespace Tamrix {

namespace {

std::atomic<int> startupCount = 0;

} // namespace

bool Lib::startup() {
    if (++startupCount == 1) {
        Utils::Detail::createHiddenGlobalWindow();
        WinApi::Detail::startupGdiplus();
        Detail::registerAssertWindowClass();
        Detail::createGlobalScheduler();
        Io::removeUnfinishedFiles();
    }
    return true;
}

void Lib::shutdown() {
    if (--startupCount == 0) {
        TranslationTable::resetInstance();
        Detail::destroyGlobalScheduler();
        WinApi::Detail::shutdownGdiplus();
        Detail::unregisterAssertWindowClass();
        Utils::Detail::destroyHiddenGlobalWindow();
    }
}

} // namespace Tamrix
