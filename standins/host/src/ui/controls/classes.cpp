#include "standins/host/src/ui/controls/classes.h"

#include <host/rollup.h>

#include <mutex>

using namespace HostStandin;

namespace {

constexpr int FIELD_WIDTH = 62;
constexpr int ARROWS_WIDTH = 13;

void release(ICustomControl* control) {
    if (control) {
        control->Release();
    }
}

} // namespace

void HostStandin::registerControlClasses() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        WindowsStandin::registerControlClass(CUSTEDITWINDOWCLASS, newEdit);
        WindowsStandin::registerControlClass(SPINNERWINDOWCLASS, newSpinner);
        WindowsStandin::registerControlClass(CUSTBUTTONWINDOWCLASS, newButton);
        WindowsStandin::registerControlClass(COLORSWATCHWINDOWCLASS, newSwatch);
        WindowsStandin::registerControlClass(ROLLUPWINDOWCLASS, newRollup);
    });
}

void ReleaseICustEdit(ICustEdit* edit) {
    release(edit);
}

void ReleaseISpinner(ISpinnerControl* spinner) {
    release(spinner);
}

void ReleaseICustButton(ICustButton* button) {
    release(button);
}

void ReleaseIColorSwatch(IColorSwatch* swatch) {
    release(swatch);
}

void ReleaseIRollup(IRollupWindow* rollup) {
    release(rollup);
}

namespace Dlg {

DialogItem custEdit(const int id) {
    return control(CUSTEDITWINDOWCLASS, id).styled(WS_TABSTOP).width(FIELD_WIDTH).height(CONTROL_HEIGHT).fills();
}

DialogItem spinner(const int editId, const int spinId) {
    return joined({custEdit(editId).width(FIELD_WIDTH), control(SPINNERWINDOWCLASS, spinId).width(ARROWS_WIDTH)});
}

DialogItem custButton(const int id, std::u16string caption) {
    return control(CUSTBUTTONWINDOWCLASS, id, std::move(caption)).styled(WS_TABSTOP).fills();
}

DialogItem smallButton(const int id, std::u16string caption) {
    return custButton(id, std::move(caption)).width(CONTROL_HEIGHT);
}

DialogItem colorSwatch(const int id) {
    return control(COLORSWATCHWINDOWCLASS, id).width(FIELD_WIDTH + ARROWS_WIDTH);
}

} // namespace Dlg
