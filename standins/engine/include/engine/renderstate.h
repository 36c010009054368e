#pragma once

#include <engine/api.h>

namespace Tamrix {

class IFrameBuffer;

namespace Io {
class Path;
}

/// Writes a ".txr" file: an EXR of the beauty and its alpha before tone mapping, with a layer for each render element.
/// False when it could not be written.
TAMRIXCORE_API bool saveRenderState(const IFrameBuffer& frameBuffer, const Io::Path& path);

} // namespace Tamrix
