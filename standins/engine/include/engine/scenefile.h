#pragma once

// The engine's own scene file: everything that an engine instance renders, so that another process can render it
// without the application that filled it. docs/standins.md describes the format.

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"

#include <engine/api.h>

namespace Tamrix {

class ICore;
class XmlReaderNode;

namespace Io {
class Path;
}

namespace Abstract {
class Map;
}

namespace SceneFile {

/// Writes the scene, the frame buffer's size and the scene's settings of the instance, replacing the file only when
/// it is whole. Answers what the file could not hold, one line each, for the caller to report. Throws an Exception
/// when the file cannot be written.
TAMRIXCORE_API Stack<String> write(ICore& core, const Io::Path& file);

/// Empties the instance's scene and fills it, its frame buffer's size and its settings from the file. The file is
/// read whole and checked before anything changes: a fault throws an Exception whose text names it. A map of a class
/// that cannot be rendered here is drawn in red, as the application draws a map that it cannot describe; the answer
/// names each, one line each, for the caller to report.
TAMRIXCORE_API Stack<String> read(ICore& core, const Io::Path& file);

/// Rebuilds a map from its element in the XML map description. Images are found from `folder`. Throws an Exception
/// that names the element for a description that it cannot rebuild.
TAMRIXCORE_API SharedPtr<Abstract::Map> readMap(const XmlReaderNode& element, const Io::Path& folder);

} // namespace SceneFile

} // namespace Tamrix
