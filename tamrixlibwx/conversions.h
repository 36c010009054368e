#pragma once

// Small values of the base library as wxWidgets wants them, and back.

#include "tamrixlib/containers/string.h"
#include "tamrixlib/math/pixel.h"
#include "tamrixlib/platform/rgbbytes.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

namespace Tamrix::Wx {

inline wxString toWx(const String& text) {
    return wxString(text.toWide());
}

inline String fromWx(const wxString& text) {
    return String::fromWide(text.ToStdWstring());
}

inline wxColour toWx(const RgbBytes color) {
    return {color.red, color.green, color.blue};
}

inline wxPoint toWx(const Pixel point) {
    return {point.x, point.y};
}

inline Pixel fromWx(const wxPoint& point) {
    return {point.x, point.y};
}

} // namespace Tamrix::Wx
