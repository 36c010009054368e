#include "tamrixmaxshared/ui/controls.h"

#include <host/paramblock.h>
#include <host/parammap.h>
#include <windows/display.h>

namespace Tamrix::Utils {

namespace {

IParamMap2* findMapShowing(IParamBlock2& block, const ParamID id) {
    return block.GetMap(block.GetParamDef(id).ui.rollout);
}

} // namespace

ControlPtr<ICustButton> getButton(const HWND dialog, const int controlId) {
    return ControlPtr<ICustButton>(GetICustButton(GetDlgItem(dialog, controlId)));
}

ControlPtr<ICustEdit> getEdit(const HWND dialog, const int controlId) {
    return ControlPtr<ICustEdit>(GetICustEdit(GetDlgItem(dialog, controlId)));
}

ControlPtr<ISpinnerControl> getSpinner(const HWND dialog, const int controlId) {
    return ControlPtr<ISpinnerControl>(GetISpinner(GetDlgItem(dialog, controlId)));
}

ControlPtr<IColorSwatch> getSwatch(const HWND dialog, const int controlId) {
    return ControlPtr<IColorSwatch>(GetIColorSwatch(GetDlgItem(dialog, controlId)));
}

void setDlgItemEnabled(const HWND dialog, const int controlId, const bool enabled) {
    const HWND control = GetDlgItem(dialog, controlId);
    if ((IsWindowEnabled(control) != FALSE) != enabled) {
        EnableWindow(control, enabled);
    }
}

void setParamsEnabled(IParamBlock2* block, const ArrayView<const ParamID> ids, const bool enabled) {
    for (const ParamID id : ids) {
        if (IParamMap2* map = findMapShowing(*block, id)) {
            map->Enable(id, enabled);
        }
    }
}

void setSpinnerPartEnabled(IParamBlock2* block, const ParamID id, const SpinnerPart part, const bool enabled) {
    IParamMap2* const map = findMapShowing(*block, id);
    // A point has a spinner for each component; other controls have no edit field.
    for (int component = 0; map && map->GetEditControlID(id, component) != 0; ++component) {
        const int control =
            part == SpinnerPart::EDIT ? map->GetEditControlID(id, component) : map->GetControlID(id, component);
        setDlgItemEnabled(map->GetHWnd(), control, enabled);
    }
}

void setParamsVisible(IParamBlock2* block, const ArrayView<const ParamID> ids, const bool visible) {
    for (const ParamID id : ids) {
        if (IParamMap2* map = findMapShowing(*block, id)) {
            map->Show(id, visible);
        }
    }
}

} // namespace Tamrix::Utils
