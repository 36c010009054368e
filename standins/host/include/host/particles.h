#pragma once

// The particles of a system, each with its own shape and place.

#include <host/animatable.h>
#include <host/math.h>

class INode;
class Mesh;

/// The id under which a particle system answers `IParticleObjectExt`.
inline constexpr Interface_ID PARTICLEOBJECTEXT_INTERFACE(0x2a7b3e41, 0x5d0c6f12);

/// The particles of a system one by one, each with a shape of its own. What it hands out lasts until the next update.
class HOST_API IParticleObjectExt : public BaseInterface {
public:
    Interface_ID GetID() override { return PARTICLEOBJECTEXT_INTERFACE; }

    /// Brings the particles to time `t` for the system's node.
    virtual void UpdateParticles(INode* node, TimeValue t) = 0;
    virtual int NumParticles() = 0;
    /// Null for a particle without a shape.
    virtual Mesh* GetParticleShapeByIndex(int index) = 0;
    /// From the shape's space to the world's; null when the system has none for the particle.
    virtual Matrix3* GetParticleTMByIndex(int index) = 0;
    /// The event node that the particle is in; null when the system has no events.
    virtual INode* GetParticleGroup(int /*index*/) { return nullptr; }
    /// In units per tick; null when the system does not know it.
    virtual Point3* GetParticleSpeedByIndex(int /*index*/) { return nullptr; }
    /// In ticks; -1 when the system does not know them.
    virtual TimeValue GetParticleAgeByIndex(int /*index*/) { return -1; }
    virtual TimeValue GetParticleLifeSpanByIndex(int /*index*/) { return -1; }
};

inline IParticleObjectExt* GetParticleObjectExtInterface(InterfaceServer* const object) {
    return object ? dynamic_cast<IParticleObjectExt*>(object->GetInterface(PARTICLEOBJECTEXT_INTERFACE)) : nullptr;
}
