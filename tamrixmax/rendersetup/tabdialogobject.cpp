#include "tamrixmax/rendersetup/tabdialogobject.h"

#include "tamrixmax/core/environment.h"
#include "tamrixmax/rendersetup/rollouttable.h"

#include <cwctype>

namespace Tamrix {

namespace {

constexpr int LAST_TAB_KEY = LAST_RENDER_SETUP_TAB;
constexpr int PAGE_WIDTH = 222;
constexpr int PAGE_ORDER = 50;
/// Tabs that Render Setup does not show beside the renderer's pages.
constexpr SClass_ID REFUSED_SUPER_CLASS = 0x1170;
constexpr Class_ID REFUSED_CLASS(0x4fa95e9b, 0x09a26e66);

bool sameName(const String& a, const String& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (int i = 0; i < a.size(); ++i) {
        if (std::towlower(wint_t(a[i])) != std::towlower(wint_t(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

TamrixTabDialogObject& TamrixTabDialogObject::getInstance() {
    static TamrixTabDialogObject instance;
    return instance;
}

void TamrixTabDialogObject::AddTabToDialog(ITabbedDialog* const dialog, ITabDialogPluginTab* const tab) {
    const auto add = [&](const int page) {
        const TabRow& row = getTabTable()[page];
        return dialog->AddPage(row.name, nullptr, row.id, tab, -1, PAGE_WIDTH, 0, 0, PAGE_ORDER, -1);
    };
    scene = add(PAGE_SCENE);
    camera = add(PAGE_CAMERA);
    performance = add(PAGE_PERFORMANCE);
    system = add(PAGE_SYSTEM);
}

int TamrixTabDialogObject::AcceptTab(ITabDialogPluginTab* const tab) {
    return tab->SuperClassID() == REFUSED_SUPER_CLASS || tab->ClassID() == REFUSED_CLASS ? 0 : 2;
}

void TamrixTabDialogObject::Activate(ITabbedDialog* const dialog) {
    const Optional<String> last = MaxEnvironment::get().getDialogState(LAST_TAB_KEY);
    if (!last) {
        return;
    }
    for (const TabRow& row : getTabTable()) {
        if (sameName(*last, row.name)) {
            if (dialog->GetPage(row.id)) {
                dialog->Switch(row.id);
            }
            return;
        }
    }
}

void TamrixTabDialogObject::Deactivate(ITabbedDialog* const dialog) {
    ITabPage* const current = dialog->CurrentPage();
    if (current) {
        for (const TabRow& row : getTabTable()) {
            if (row.id == current->GetPageID()) {
                MaxEnvironment::get().setDialogState(LAST_TAB_KEY, row.name);
                MaxEnvironment::get().saveSystemSettings();
                break;
            }
        }
    }
    // The pages go with the dialog.
    scene = camera = performance = system = nullptr;
}

} // namespace Tamrix
