#pragma once

// Maps that give each strand of hair its own value or its own colours from root to tip, rebuilt from their
// description: one entry for every strand, or one for all.

#include "tamrixlib/containers/sharedptr.h"

#include <engine/map.h>

namespace Tamrix {

class XmlReaderNode;

namespace SceneFile {

struct MapReading;

/// "hairStrand": its "strands", a value for each.
SharedPtr<Abstract::Map> readStrandValueMap(const XmlReaderNode& element, const MapReading& reading);

/// "hairStrandColor": its "tips" and "roots", a colour for each, blended along the strand.
SharedPtr<Abstract::Map> readStrandColorMap(const XmlReaderNode& element, const MapReading& reading);

} // namespace SceneFile
} // namespace Tamrix
