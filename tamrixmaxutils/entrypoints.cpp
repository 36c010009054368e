#include "tamrixmaxutils/entrypoints.h"

#include "tamrixlib/platform/winapi.h"
#include "tamrixlib/utility/translationtable.h"
#include "tamrixmaxshared/localization.h"
#include "tamrixmaxutils/framework/classdescs.h"

#include <host/interface.h>
#include <host/plugins.h>

using namespace Tamrix;

const MCHAR* LibDescription() {
    return u"Tamrix renderer utilities library";
}

int LibNumberClasses() {
    return getClassDescs().size();
}

ClassDesc* LibClassDesc(const int index) {
    return index >= 0 && index < LibNumberClasses() ? getClassDescs()[index] : nullptr;
}

ULONG LibVersion() {
    return Get3DSMAXVersion();
}

int LibInitialize() {
    const HINSTANCE module = WinApi::getMyModuleHandle();
    Utils::registerLocalizationResource(module, u"Localization.csv");
    Utils::registerLocalizationResource(module, u"SharedLocalization.csv");
    return TRUE;
}

int LibShutdown() {
    return TRUE;
}

ULONG CanAutoDefer() {
    return FALSE;
}
