#pragma once

#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/framework/blockvalues.h"

namespace Tamrix {

/// The procedure of a rollout whose controls are enabled by the values of its block.
class EnablingDlgProc : public DlgProcBase {
protected:
    struct Rule {
        std::vector<ParamID> params;
        bool enabled;
    };

    /// Parameters without a rule stay as they are.
    virtual std::vector<Rule> getRules(const BlockValues& values) const = 0;

    void onPaint(const TimeValue t, IParamBlock2* const block, HWND) override {
        for (const Rule& rule : getRules({*block, t})) {
            Utils::setParamsEnabled(block, rule.params, rule.enabled);
        }
    }
};

} // namespace Tamrix
