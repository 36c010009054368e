#pragma once

#include <host/paramblock.h>

namespace Tamrix {

/// Keeps the parameters that state one thing in several ways in step and the ranges in order, and turns a few
/// settings into actions on the camera. Main thread only.
class CameraAccessor final : public PBAccessor {
public:
    void Set(PB2Value& value, ReferenceMaker* owner, ParamID id, int tabIndex, TimeValue t) override;
    void TabChanged(tab_changes change, Tab<PB2Value>* table, ReferenceMaker* owner, ParamID id, int tabIndex,
                    int count) override;

private:
    using PartnerUpdate = void (*)(IParamBlock2& block, ParamID id, TimeValue t);

    void updatePartners(PartnerUpdate update, IParamBlock2& block, ParamID id, TimeValue t);

    /// A partner must not write back, rounded, into the value that the user has entered.
    bool isUpdatingPartners = false;
};

} // namespace Tamrix
