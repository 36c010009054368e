#pragma once

// The lights that a scene file holds for those that the application computes.

#include "tamrixlib/containers/autoptr.h"

#include <engine/lights.h>

namespace Tamrix {

class XmlReaderNode;

namespace SceneFile {

/// Throws an Exception that names the fault for an element that does not describe a point light.
PointLightDescription readPointLight(const XmlReaderNode& element);

/// Lights as the description says, and describes itself again.
AutoPtr<Abstract::LightShader> makePointLight(const PointLightDescription& description);

} // namespace SceneFile
} // namespace Tamrix
