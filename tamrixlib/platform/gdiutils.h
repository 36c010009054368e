#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/platform/rgbbytes.h"

#include <windows/types.h>

namespace Tamrix {

namespace GdiUtils {

namespace Detail {

struct TAMRIXLIB_API Deleter {
    void operator()(HGDIOBJ object) const noexcept;
};

} // namespace Detail

/// Owns a GDI object; `get` gives the handle.
template <typename THandle>
using Owned = AutoPtr<std::remove_pointer_t<THandle>, Detail::Deleter>;

/// Without a face name the system chooses one. Null on failure.
TAMRIXLIB_API Owned<HFONT> createFont(int height, int weight, const String& faceName);

/// Stretches the whole bitmap over the destination.
TAMRIXLIB_API void drawBitmap(HDC target, HBITMAP bitmap, RECT destination);
TAMRIXLIB_API void drawHdc(HDC target, HDC source, RECT destination, RECT sourceRectangle);

/// Decodes an RT_RCDATA resource and flattens it onto the background. Null on failure, and before Lib::startup.
TAMRIXLIB_API Owned<HBITMAP> loadBitmapFromResource(unsigned resourceId, HINSTANCE module, const RgbBytes& background);

} // namespace GdiUtils

namespace WinApi::Detail {

/// For Lib::startup and Lib::shutdown.
void startupGdiplus();
void shutdownGdiplus();

} // namespace WinApi::Detail

} // namespace Tamrix
