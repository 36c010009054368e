#pragma once

#include "tamrixmaxshared/contract/shadecontexts.h"

namespace Tamrix {

/// The base of the shade contexts of both plug-ins.
class TAMRIX_CONTRACT ShadeContextBase : public ShadeContext {
public:
    /// Null unless the engine is shading.
    IShadeContext* const engineContext;

    explicit ShadeContextBase(IShadeContext* engineContext = nullptr) : engineContext(engineContext) {}
    ShadeContextBase(const ShadeContextBase&) = delete;

    INT_PTR Execute(const int command, ULONG_PTR = 0, ULONG_PTR = 0, ULONG_PTR = 0) override {
        return command == EXECUTE_GET_ISHADECONTEXT ? reinterpret_cast<INT_PTR>(engineContext) : 0;
    }
};

} // namespace Tamrix
