#pragma once

// What maps and shadows can learn from the renderer's shade contexts.

#include "tamrixlib/math/rgb.h"
#include "tamrixmaxshared/api.h"

#include <host/shadecontext.h>

namespace Tamrix {

class IShadeContext;

/// The ShadeContext::Execute command that answers the engine's context.
inline constexpr int EXECUTE_GET_ISHADECONTEXT = 0x457B23AA;

/// Null unless our renderer is asking.
inline IShadeContext* getEngineContext(ShadeContext& context) {
    return reinterpret_cast<IShadeContext*>(context.Execute(EXECUTE_GET_ISHADECONTEXT));
}

/// Marks the renderer's own context at a surface. A context that only wraps one does not have it.
class TAMRIX_CONTRACT ISurfaceShadeContext {
protected:
    ~ISurfaceShadeContext() = default;
};

/// The context in which the renderer has one of the host's lights illuminate a point.
class TAMRIX_CONTRACT ILightShadeContext {
public:
    /// The share of the light that arrives. The light's shadow generator may lower it.
    Rgb shadowTransmission = Rgb::WHITE.withAlpha(1.f);

protected:
    ~ILightShadeContext() = default;
};

} // namespace Tamrix
