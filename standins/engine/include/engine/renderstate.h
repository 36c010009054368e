#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/optional.h"

#include <engine/api.h>

namespace Tamrix {

class IFrameBuffer;

namespace Io {
class Path;
}

/// Writes a ".txr" file: an EXR of the beauty and its alpha before tone mapping, with a layer for each render element.
/// False when it could not be written, and then why in `error` unless that is null.
TAMRIXCORE_API bool saveRenderState(const IFrameBuffer& frameBuffer, const Io::Path& path, String* error = nullptr);

/// Puts a saved render state back into a frame buffer of its size and with its elements, so that a render resumes
/// from it. Answers the most passes that a pixel had, or nothing when the file is not such a state, and then why in
/// `error` unless that is null.
TAMRIXCORE_API Optional<int> loadRenderState(IFrameBuffer& frameBuffer, const Io::Path& path, String* error = nullptr);

} // namespace Tamrix
