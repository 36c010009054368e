#pragma once

// The rules by which the values of a block enable and disable the controls of its rollouts. Both plug-ins state their
// rules in this form; each applies them through its own controls.

#include "tamrixlib/containers/arrayview.h"
#include "tamrixmaxshared/ui/controls.h"

#include <vector>

namespace Tamrix::Utils {

/// The one control that an entry of a rule switches: a parameter's controls with their label, one half of a
/// parameter's spinner, or a control of the dialog by its own id. The renderer's settings are the parameters of its
/// block, so a setting is named by its property id.
struct RuleControl {
    enum class Kind { PARAMETER, SPINNER_ARROWS, SPINNER_EDIT, DIALOG_ITEM };

    // Implicit, so that a rule can list bare parameter ids.
    constexpr RuleControl(const int param) : id(param) {}
    constexpr RuleControl(const int id, const Kind kind) : id(id), kind(kind) {}

    int id;
    Kind kind = Kind::PARAMETER;
};

/// Only the arrows of the parameter's spinner, or only its edit field; the label stays as it is.
constexpr RuleControl arrowsOf(const int param) {
    return {param, RuleControl::Kind::SPINNER_ARROWS};
}
constexpr RuleControl editOf(const int param) {
    return {param, RuleControl::Kind::SPINNER_EDIT};
}
/// A control of the dialog that shows no parameter, such as a command button.
constexpr RuleControl dialogItem(const int controlId) {
    return {controlId, RuleControl::Kind::DIALOG_ITEM};
}

/// Controls that one condition enables or disables together. Controls without a rule stay as they are.
struct EnablingRule {
    std::vector<RuleControl> controls;
    bool enabled;
};

/// How a plug-in's rollouts switch each kind of control.
class RuleTarget {
public:
    virtual void setParamEnabled(int param, bool enabled) = 0;
    virtual void setSpinnerPartEnabled(int param, SpinnerPart part, bool enabled) = 0;
    virtual void setDialogItemEnabled(int controlId, bool enabled) = 0;

protected:
    ~RuleTarget() = default;
};

/// Switches every control of every rule, in the order of the rules.
void applyEnablingRules(ArrayView<const EnablingRule> rules, RuleTarget& target);

} // namespace Tamrix::Utils
