#include "tamrixmaxshared/ui/enablingrules.h"

namespace Tamrix::Utils {

void applyEnablingRules(const ArrayView<const EnablingRule> rules, RuleTarget& target) {
    for (const EnablingRule& rule : rules) {
        for (const RuleControl& control : rule.controls) {
            switch (control.kind) {
            case RuleControl::Kind::PARAMETER:
                target.setParamEnabled(control.id, rule.enabled);
                break;
            case RuleControl::Kind::SPINNER_ARROWS:
                target.setSpinnerPartEnabled(control.id, SpinnerPart::ARROWS, rule.enabled);
                break;
            case RuleControl::Kind::SPINNER_EDIT:
                target.setSpinnerPartEnabled(control.id, SpinnerPart::EDIT, rule.enabled);
                break;
            case RuleControl::Kind::DIALOG_ITEM:
                target.setDialogItemEnabled(control.id, rule.enabled);
                break;
            }
        }
    }
}

} // namespace Tamrix::Utils
