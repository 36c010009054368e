#pragma once

// The SHA-256 digest (FIPS 180-4), as 32 bytes or as 64 lower-case hexadecimal digits. A text's NUL is left out.

#include "tamrixlib/api.h"
#include "tamrixlib/containers/array.h"
#include "tamrixlib/containers/string.h"

#include <cstdint>

namespace Tamrix {

TAMRIXLIB_API Array<uint8_t> getTamrixHash256AsBinary(const char* text);
TAMRIXLIB_API Array<uint8_t> getTamrixHash256AsBinary(const uint8_t* data, int count);

TAMRIXLIB_API String getTamrixHash256AsString(const char* text);
TAMRIXLIB_API String getTamrixHash256AsString(const uint8_t* data, int count);

} // namespace Tamrix
