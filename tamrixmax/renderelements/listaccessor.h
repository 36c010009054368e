#pragma once

#include "tamrixmax/renderelements/genericrenderelement.h"

#include <host/paramdesc.h>

namespace Tamrix {

/// Redraws an element's rollout when a node list or its include flag changes, also from a script or an undo, so that
/// its button counts anew.
class ListAccessor final : public PBAccessor {
public:
    void Set(PB2Value&, ReferenceMaker* const owner, const ParamID id, int, TimeValue) override { redraw(owner, id); }
    void TabChanged(tab_changes, Tab<PB2Value>*, ReferenceMaker* const owner, const ParamID id, int, int) override {
        redraw(owner, id);
    }

private:
    static void redraw(ReferenceMaker* const owner, const ParamID id) {
        auto* const element = dynamic_cast<RenderElement*>(owner);
        if (IParamBlock2* const block = element ? element->GetParamBlock(0) : nullptr) {
            block->GetDesc()->InvalidateUI(id);
        }
    }
};

} // namespace Tamrix
