#pragma once

#include "tamrixlib/utility/optional.h"
#include "tamrixmaxshared/api.h"

#include <engine/excludednodes.h>
#include <host/paramtype.h>

namespace Tamrix {

class IMaxSettings;

inline constexpr Class_ID TAMRIX_CAMERA_CLASS_ID(0xa5843284, 0x654834cc);

struct CameraParam {
    enum : ParamID {
        TARGETED = 0,
    };
};

class TAMRIX_CONTRACT ITamrixCamera {
public:
    /// Imposes the camera's exposure, tone mapping and shutter on the settings.
    virtual void applyRenderOverrides(TimeValue t, IMaxSettings& settings) = 0;
    /// The nodes that the camera lets be seen, when it has a say in that.
    virtual Optional<ExcludedNodes> getVisibilityOverride(TimeValue t) = 0;

protected:
    virtual ~ITamrixCamera() = default;
};

} // namespace Tamrix
