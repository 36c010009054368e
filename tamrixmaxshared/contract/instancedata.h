#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixmaxshared/api.h"

#include <engine/geometry.h>

namespace Tamrix {

/// What the renderer keeps with each instance. Maps cast IShadeContext::getInstanceData to it.
class TAMRIX_CONTRACT IMaxInstanceData : public Abstract::InstanceData {
public:
    // Its colour (`getColor`) is the node's wire colour, or the colour that an instancer gave the copy.

    /// A numeric user property of the node, by its trimmed, lower-case key. Null when there is none.
    virtual const Rgb* findUserProperty(const String& key) const = 0;
};

} // namespace Tamrix
