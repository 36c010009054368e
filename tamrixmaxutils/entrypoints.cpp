#include "tamrixmaxutils/entrypoints.h"

#include "tamrixlib/platform/winapi.h"
#include "tamrixlib/utility/translationtable.h"
#include "tamrixmaxshared/localization.h"
#include "tamrixmaxutils/framework/classdescs.h"

#include <host/interface.h>
#include <host/plugins.h>

using namespace Tamrix;

namespace {

/// Rollouts take their texts when they are built, so the open ones are built again.
void reopenRollouts(const TranslationTable&) {
    Interface7* const ip = GetCOREInterface();
    if (ip->IsMtlDlgShowing()) {
        ip->CloseMtlDlg();
        ip->OpenMtlDlg();
    }
    if (ip->GetCommandPanelTaskMode() == TASK_MODE_MODIFY) {
        ip->SetCommandPanelTaskMode(TASK_MODE_CREATE);
        ip->SetCommandPanelTaskMode(TASK_MODE_MODIFY);
    }
}

} // namespace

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

    // The table holds its callbacks weakly.
    static TranslationTable::Callback onLanguageChange;
    onLanguageChange = reopenRollouts;
    TranslationTable::getInstance().registerCallback(onLanguageChange);
    return TRUE;
}

int LibShutdown() {
    return TRUE;
}

ULONG CanAutoDefer() {
    return FALSE;
}
