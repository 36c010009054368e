#pragma once

#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxshared/ui/enablingrules.h"
#include "tamrixmaxutils/framework/blockvalues.h"

#include <vector>

namespace Tamrix {

/// The procedure of a rollout whose controls are enabled by the values of its block.
class EnablingDlgProc : public DlgProcBase {
protected:
    using Rule = Utils::EnablingRule;

    static constexpr Utils::RuleControl arrowsOf(const ParamID param) { return Utils::arrowsOf(param); }
    static constexpr Utils::RuleControl editOf(const ParamID param) { return Utils::editOf(param); }

    /// Controls without a rule stay as they are.
    virtual std::vector<Rule> getRules(const BlockValues& values) const = 0;

    void onPaint(TimeValue t, IParamBlock2* block, HWND dialog) override;
};

} // namespace Tamrix
