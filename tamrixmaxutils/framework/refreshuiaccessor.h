#pragma once

#include <host/paramblock.h>
#include <host/paramdesc.h>

namespace Tamrix {

/// For a parameter that decides what the rollouts of its block enable or show: every open rollout of the class
/// redraws when it changes, whoever changed it.
class RefreshUiAccessor final : public PBAccessor {
public:
    static RefreshUiAccessor* getInstance() {
        static RefreshUiAccessor instance;
        return &instance;
    }

    void Set(PB2Value&, ReferenceMaker* const owner, ParamID, int /*tabIndex*/, TimeValue) override {
        if (const IParamBlock2* const block = owner->GetParamBlock(0)) {
            block->GetDesc()->InvalidateUI();
        }
    }
};

} // namespace Tamrix
