#pragma once

// The engine's own scene file: everything that an engine instance renders, so that another process can render it
// without the application that filled it. docs/standins.md describes the format.

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"

#include <engine/api.h>

#include <cstdint>
#include <limits>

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

/// The most bytes that a scene file may have. Its text is read whole into one table of characters, which holds at most
/// 2^31 - 1 of them, one of which ends the text.
inline constexpr std::int64_t MOST_BYTES = std::int64_t(std::numeric_limits<std::int32_t>::max()) - 1;

/// Writes the scene, the frame buffer's size and the scene's settings of the instance, replacing the file only when
/// it is whole. Answers what the file could not hold, one line each, for the caller to report. Throws an Exception
/// when the file cannot be written, and before anything is written when the scene would take more than `MOST_BYTES`.
TAMRIXCORE_API Stack<String> write(ICore& core, const Io::Path& file);

/// Throws the Exception of `write` for a text that would take more than `most` bytes in the file.
TAMRIXCORE_API void refuseOversized(const Io::Path& file, const String& text, std::int64_t most = MOST_BYTES);

/// Empties the instance's scene and fills it, its frame buffer's size and its settings from the file. The file is
/// read whole and checked before anything changes: a fault throws an Exception whose text names it, as does a file of
/// more than `MOST_BYTES`, before it is read. A map of a class
/// that cannot be rendered here is drawn in red, as the application draws a map that it cannot describe; the answer
/// names each, one line each, for the caller to report.
TAMRIXCORE_API Stack<String> read(ICore& core, const Io::Path& file);

/// Rebuilds a map from its element in the XML map description. Images are found from `folder`. Throws an Exception
/// that names the element for a description that it cannot rebuild.
TAMRIXCORE_API SharedPtr<Abstract::Map> readMap(const XmlReaderNode& element, const Io::Path& folder);

} // namespace SceneFile

} // namespace Tamrix
