#pragma once

#include "tamrixlibwx/api.h"

#include <wx/bitmap.h>
#include <wx/toplevel.h>

namespace Tamrix::Wx {

enum class MessageDialogIcon;

TAMRIXLIBWX_API void setIcon(wxTopLevelWindow* window, const wxBitmap& bitmap);
TAMRIXLIBWX_API void setTamrixIcon(wxTopLevelWindow* window);

/// Scaled for the display. Invalid for `None` and for values that name no icon.
wxBitmap drawMessageIcon(MessageDialogIcon icon);

enum class EyeDropperIcon { PLAIN, INVERTED };

/// Scaled for the display.
wxBitmap drawEyeDropperIcon(EyeDropperIcon icon);

} // namespace Tamrix::Wx
