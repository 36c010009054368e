#pragma once

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/function.h"

#include <cstdint>

namespace Tamrix {

struct JpegSettings {
    int width = 0;
    int height = 0;
    int quality = 95;
    int smoothing = 0;
    /// Written as an APP1 segment when not empty.
    ArrayView<const std::uint8_t> exif;
};

/// Compresses rows of RGB bytes, top row first, that `fillRow` writes into the row it is given. Empty, and nothing
/// thrown, when the encoder fails: for an empty picture, or an EXIF block too large for one segment. Then `failure`,
/// when given, receives the reason.
Stack<std::uint8_t> encodeJpeg(const JpegSettings& settings,
                               const Function<void(int, ArrayView<std::uint8_t>)>& fillRow, String* failure = nullptr);

} // namespace Tamrix
