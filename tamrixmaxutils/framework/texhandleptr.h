#pragma once

#include <host/texturedisplay.h>

#include <memory>

namespace Tamrix {

struct TexHandleDeleter {
    void operator()(TexHandle* const handle) const { handle->DeleteThis(); }
};

/// Owns one viewport texture.
using TexHandlePtr = std::unique_ptr<TexHandle, TexHandleDeleter>;

} // namespace Tamrix
