#pragma once

// Holding, enabling and hiding the controls of a rollout.

#include "tamrixlib/containers/arrayview.h"

#include <host/custcontrols.h>

#include <memory>

class IParamBlock2;

namespace Tamrix::Utils {

struct ControlReleaser {
    void operator()(ICustomControl* control) const { control->Release(); }
};

/// Owns the interface of one of the host's controls.
template <typename TControl>
using ControlPtr = std::unique_ptr<TControl, ControlReleaser>;

// These are empty when the dialog has no such control.
ControlPtr<ICustButton> getButton(HWND dialog, int controlId);
ControlPtr<ICustEdit> getEdit(HWND dialog, int controlId);
ControlPtr<ISpinnerControl> getSpinner(HWND dialog, int controlId);
ControlPtr<IColorSwatch> getSwatch(HWND dialog, int controlId);

/// Whether the WPARAM of a WM_COMMAND reports a right click on a custom button.
inline bool isRightClick(const WPARAM command) {
    return HIWORD(command) == BN_RIGHTCLICK;
}

void setDlgItemEnabled(HWND dialog, int controlId, bool enabled);

/// These two switch all controls of the parameters, with their labels, in whichever open rollout shows them.
void setParamsEnabled(IParamBlock2* block, ArrayView<const ParamID> ids, bool enabled);
void setParamsVisible(IParamBlock2* block, ArrayView<const ParamID> ids, bool visible);

/// One half of a spinner: its arrows or its edit field.
enum class SpinnerPart { ARROWS, EDIT };

/// Switches only that half of a spinner parameter's controls, of each of its components, and leaves the label alone.
/// Nothing happens while no open rollout shows the parameter.
void setSpinnerPartEnabled(IParamBlock2* block, ParamID id, SpinnerPart part, bool enabled);

} // namespace Tamrix::Utils
