#include "tamrixmaxutils/framework/enablingdlgproc.h"

namespace Tamrix {

namespace {

/// Switches the controls in whichever open rollout shows the parameter, and those of the painted dialog by id.
class BlockRuleTarget final : public Utils::RuleTarget {
public:
    BlockRuleTarget(IParamBlock2* const block, const HWND dialog) : block(block), dialog(dialog) {}

    void setParamEnabled(const int param, const bool enabled) override {
        Utils::setParamsEnabled(block, {ParamID(param)}, enabled);
    }
    void setSpinnerPartEnabled(const int param, const Utils::SpinnerPart part, const bool enabled) override {
        Utils::setSpinnerPartEnabled(block, ParamID(param), part, enabled);
    }
    void setDialogItemEnabled(const int controlId, const bool enabled) override {
        Utils::setDlgItemEnabled(dialog, controlId, enabled);
    }

private:
    IParamBlock2* const block;
    const HWND dialog;
};

} // namespace

void EnablingDlgProc::onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) {
    BlockRuleTarget target(block, dialog);
    Utils::applyEnablingRules(getRules({*block, t}), target);
}

} // namespace Tamrix
