#pragma once

#include <host/publishing.h>

namespace Tamrix {

inline constexpr Interface_ID PROXY_FP_INTERFACE_ID(0x000ADEA4, 0x00668468);

/// "ProxyFp": creating proxy files from scene nodes, and asking a proxy about its file, from scripts.
class ProxyFpImp final : public FPStaticInterface {
public:
    explicit ProxyFpImp(ClassDesc* owner);

    FPStatus _dispatch_fn(FunctionID id, TimeValue t, FPValue& result, FPParams* params) override;
};

} // namespace Tamrix
