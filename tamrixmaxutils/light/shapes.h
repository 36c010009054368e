#pragma once

#include "tamrixlib/containers/autoptr.h"

#include <engine/lighttype.h>

namespace Tamrix {

class Light;

/// One of the LightShape kinds. It takes its size from the light, which must outlive it.
AutoPtr<Abstract::LightType> createLightShape(const Light& light, int shape);

} // namespace Tamrix
