#pragma once

// V-Ray's area light, as far as its parameter block goes: it keeps it, refers to the object that a mesh light takes its
// shape from, and lights the host's renderers as a plain omni light of its colour and multiplier.
//
//     Vendors::VRayLight::install();   // scripts now know "VRayLight"

#include <vendors/api.h>

#include <host/paramtype.h>

class ClassDesc2;

namespace Vendors::VRayLight {

inline constexpr Class_ID CLASS_ID(0x3C5575A1, 0x5FD602DF);

/// The reference to the object whose shape a mesh light has; `mesh_source` sets it from a node.
inline constexpr int MESH_REFERENCE = 1;

VENDORS_API void install();

VENDORS_API ClassDesc2& classDesc();

} // namespace Vendors::VRayLight
