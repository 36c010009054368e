#pragma once

// The description of "ScatterFpInterface", which scripts read the scatter's functions from.

#include <host/publishing.h>

namespace Tamrix {

/// Made once, beside the scatter's class descriptor, which owns it. Each scatter object dispatches the calls itself.
class ScatterFpInterfaceDesc final : public FPInterfaceDesc {
public:
    explicit ScatterFpInterfaceDesc(ClassDesc* owner);
    ~ScatterFpInterfaceDesc() override;

    /// The one that was made; null before and after.
    static ScatterFpInterfaceDesc* instance();
};

} // namespace Tamrix
