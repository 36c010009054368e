#pragma once

#include "tamrixlib/utility/flags.h"
#include "tamrixlibwx/api.h"

#include <wx/font.h>

namespace Tamrix::Wx {

enum class TextFlag { Bold = 1, Italic = 2 };

/// The font at a multiple of the library's text size.
TAMRIXLIBWX_API wxFont setDefaultFontSize(wxFont font, float factor);

/// The font at the library's text size, with no other weight or slant than the flags ask for.
TAMRIXLIBWX_API wxFont setupStaticTextFont(wxFont font, Flags<TextFlag> flags);

} // namespace Tamrix::Wx
