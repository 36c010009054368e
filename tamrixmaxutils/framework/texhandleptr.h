#pragma once

#include <host/texturedisplay.h>

#include <memory>

namespace Tamrix {

/// Gives a viewport texture back to the host, which made it.
struct TexHandleDeleter {
    void operator()(TexHandle* const handle) const { handle->DeleteThis(); }
};

/// Owns one viewport texture.
using TexHandlePtr = std::unique_ptr<TexHandle, TexHandleDeleter>;

} // namespace Tamrix
