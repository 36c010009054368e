#include "tamrixmaxshared/ui/tabspinner.h"

#include "tamrixlib/common/exception.h"
#include "tamrixmaxshared/ui/nodelistbox.h"
#include "tamrixmaxshared/undostep.h"

#include <host/paramblock.h>

namespace Tamrix::Utils {

void TabSpinner::init(const HWND dialog, const int editId, const int newSpinnerId) {
    spinnerId = newSpinnerId;
    edit = getEdit(dialog, editId);
    spinner = getSpinner(dialog, spinnerId);
    TAMRIX_CHECK(edit && spinner);
    spinner->LinkToEdit(edit->GetHwnd(), EDITTYPE_FLOAT);
    setEnabled(false);
}

void TabSpinner::link(const NodeListBox& newList, const ParamID newTableId) {
    list = &newList;
    tableId = newTableId;
}

void TabSpinner::showSelected(const TimeValue t, const bool isAvailable) {
    if (const Optional<int> index = list->getSelectedIndex(); index && isAvailable) {
        update(list->getParamBlock(), tableId, t, *index);
    } else {
        setEnabled(false);
    }
}

void TabSpinner::storeSelected(const TimeValue t) {
    if (const Optional<int> index = list->getSelectedIndex()) {
        onValueChanged(list->getParamBlock(), tableId, t, *index);
    }
}

void TabSpinner::setEnabled(const bool enabled) {
    spinner->SetIndeterminate(!enabled);
    spinner->Enable(enabled);
}

void TabSpinner::update(IParamBlock2* block, const ParamID id, const TimeValue t, const int index) {
    const ParamDef& def = block->GetParamDef(id);
    spinner->SetAutoScale(TRUE);
    spinner->SetResetValue(def.def.f);
    spinner->SetLimits(def.range_low.f, def.range_high.f, TRUE);

    const bool exists = index >= 0 && index < block->Count(id);
    if (exists) {
        spinner->SetValue(block->GetFloat(id, t, index), FALSE);
    }
    setEnabled(exists);
}

void TabSpinner::onValueChanged(IParamBlock2* block, const ParamID id, const TimeValue t, const int index) {
    const UndoStep step(u"Parameter Changed");
    if (index >= 0 && index < block->Count(id)) {
        block->SetValue(id, t, spinner->GetFVal(), index);
    }
}

} // namespace Tamrix::Utils
