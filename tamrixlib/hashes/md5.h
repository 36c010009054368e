#pragma once

// The MD5 digest (RFC 1321), as 32 lower-case hexadecimal digits.

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/io/path.h"

#include <cstdint>

namespace Tamrix {

/// Of a file's content. Empty when the file cannot be read.
TAMRIXLIB_API String getMd5AsString(const Io::Path& path);
/// Of a text without its NUL.
TAMRIXLIB_API String getMd5AsString(const char* text);
TAMRIXLIB_API String getMd5AsString(ArrayView<const uint8_t> data);

} // namespace Tamrix
