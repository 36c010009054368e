#pragma once

#include "tamrixlibwx/bitmapconverter.h"

#include <string>

namespace Testing {

inline std::string hexOf(const Tamrix::Rgb& color) {
    const Tamrix::RgbBytes bytes = Tamrix::Wx::toRgbBytes(color);
    return wxString::Format("%02X%02X%02X", bytes.red, bytes.green, bytes.blue).utf8_string();
}

} // namespace Testing
