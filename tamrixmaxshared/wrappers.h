#pragma once

// Looking through the materials and objects that only stand in for another. Null stays null.

#include <host/types.h>

class Mtl;
class Object;

namespace Tamrix::Utils {

/// The material that renders, behind Shell, wrapper, scripted and XRef materials.
::Mtl* resolveMaterial(::Mtl* material, TimeValue t);

/// The light or the camera that a scripted one extends. Any other object is answered as it is.
::Object* unwrapScriptedLight(::Object* object);
::Object* unwrapScriptedCamera(::Object* object);

} // namespace Tamrix::Utils
