// The templates' dealings with the material editor, kept here so that their users need not know its dialogs.

#include "tamrixmaxutils/framework/uvgentexmaptemplate.h"

#include <host/paramdialogs.h>

namespace Tamrix::Detail {

ParamDlg* createParamDlgs(ClassDesc2& desc, const HWND editor, IMtlParams* const params, ReferenceTarget& owner) {
    IAutoMParamDlg* const master = desc.CreateParamDlgs(editor, params, &owner);
    desc.RestoreRolloutState();
    return master;
}

ParamDlg* addParamDlg(ClassDesc2& desc, ParamDlg* const master, const HWND editor, IMtlParams* const params,
                      MtlBase& part) {
    ParamDlg* const dialog = part.CreateParamDlg(editor, params);
    if (dialog) {
        static_cast<IAutoMParamDlg*>(master)->AddDlg(dialog);
        desc.RestoreRolloutState();
    }
    return dialog;
}

void showInParamDlg(ParamDlg& dialog, ReferenceTarget* const thing) {
    dialog.SetThing(thing);
}

} // namespace Tamrix::Detail
