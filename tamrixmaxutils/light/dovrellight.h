#pragma once

#include <host/animatable.h>
#include <host/math.h>

class Mesh;
class Texmap;

namespace Tamrix {

inline constexpr Interface_ID DOVREL_LIGHT_INTERFACE_ID(0x03982738, 0x28370295);

/// Lets other vendors' renderers take over our light. They are built against this order of the operations.
class IDovrelLightInterface : public BaseInterface {
public:
    Interface_ID GetID() override { return DOVREL_LIGHT_INTERFACE_ID; }

    /// The emitting surface, which is both stored and answered. It stays the light's.
    virtual const Mesh* getMesh(TimeValue t, const Mesh*& mesh, BOOL& needsDelete) = 0;

    /// The intensity is a radiance. The map may be null.
    virtual void getEmission(TimeValue t, const Matrix3& nodeTm, Point3& color, float& intensity, Texmap*& texmap) = 0;
};

} // namespace Tamrix
