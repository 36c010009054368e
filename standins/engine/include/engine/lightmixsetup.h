#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/platform/windowhandle.h"

#include <engine/api.h>

#include <cstdint>

namespace Tamrix {

/// The options of the set-up, as bits of its `flags`.
struct LightMixFlag {
    enum : int { HIDDEN_LIGHTS = 0x1, DENOISE = 0x2 };
};

/// What the LightMix set-up window asks of the application: how many light groups the user's choice makes, and to
/// create their elements. Called on the main thread.
class TAMRIXCORE_API ILightMixSetup : public Polymorphic {
public:
    /// The ways of grouping the lights that the user chooses from, by their `mode`: the first is the default.
    virtual Stack<String> getGroupingNames() const = 0;
    virtual bool hasLightSelectElements() const = 0;
    /// The groups, and the element of the environment.
    virtual int getGroupCount(int mode, int flags) const = 0;
    /// Of one element at the current output size.
    virtual std::int64_t getMemoryPerElement(int flags) const = 0;
    virtual void apply(int mode, int flags) = 0;
};

/// The engine's window in which the user groups the lights for LightMix. Modal; answers whether the elements were
/// created. The window keeps the set-up while it is open.
TAMRIXCORE_API bool launchLightMixSetupDialog(SharedPtr<ILightMixSetup> setup, WindowHandle parent);

} // namespace Tamrix
