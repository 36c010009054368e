#pragma once

#include <host/object.h>

/// The classes of other makers' scene objects that the parser treats in a way of their own. Those of the host and of
/// the scene-objects plug-in are in the host's headers and in the contract.
namespace Tamrix::ObjectClass {

inline constexpr Class_ID MESH_INSTANCER(0x39712def, 0x10a72959);
inline constexpr Class_ID FOREST_PACK(0x79fe41c2, 0x1d7b4fb1);
inline constexpr Class_ID MULTISCATTER(0x22c14099, 0x358a09fe);
inline constexpr Class_ID NODE_INSTANCER(0x26b2253c, 0x76cc7706);
/// The interface through which the mesh instancer hands out its copies.
inline constexpr Interface_ID MESH_INSTANCER_INTERFACE(0x54617e51, 0x67454c0c);

} // namespace Tamrix::ObjectClass
