#pragma once

#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/framework/blockvalues.h"

#include <optional>
#include <vector>

namespace Tamrix {

/// The procedure of a rollout whose controls are enabled by the values of its block.
class EnablingDlgProc : public DlgProcBase {
protected:
    /// A parameter's controls with their label, or one half of its spinner.
    struct Control {
        // Implicit, so that a rule can list bare parameter ids.
        Control(const ParamID param) : param(param) {}
        Control(const ParamID param, const Utils::SpinnerPart part) : param(param), part(part) {}

        ParamID param;
        std::optional<Utils::SpinnerPart> part;
    };

    struct Rule {
        std::vector<Control> controls;
        bool enabled;
    };

    static Control arrowsOf(const ParamID param) { return {param, Utils::SpinnerPart::ARROWS}; }
    static Control editOf(const ParamID param) { return {param, Utils::SpinnerPart::EDIT}; }

    /// Controls without a rule stay as they are.
    virtual std::vector<Rule> getRules(const BlockValues& values) const = 0;

    void onPaint(const TimeValue t, IParamBlock2* const block, HWND) override {
        for (const Rule& rule : getRules({*block, t})) {
            for (const Control& control : rule.controls) {
                if (control.part) {
                    Utils::setSpinnerPartEnabled(block, control.param, *control.part, rule.enabled);
                } else {
                    Utils::setParamsEnabled(block, {control.param}, rule.enabled);
                }
            }
        }
    }
};

} // namespace Tamrix
