#pragma once

// V-Ray's standard material, as far as its parameter blocks go: it keeps them and shades nothing itself.
//
//     Vendors::VRayMtl::install();   // scripts now know "VRayMtl"

#include <vendors/api.h>

#include <host/paramtype.h>

class ClassDesc2;

namespace Vendors::VRayMtl {

inline constexpr Class_ID CLASS_ID(0x37bf3f2f, 0x7034695c);

/// The blocks by their place: 0 basic, 1 BRDF, 2 options, 3 maps.
inline constexpr int BLOCK_COUNT = 4;

/// Makes the class known to the running host, and so to scripts. Once is enough.
VENDORS_API void install();

VENDORS_API ClassDesc2& classDesc();

} // namespace Vendors::VRayMtl
