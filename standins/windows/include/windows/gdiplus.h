#pragma once

// The image decoder of GDI+.

#include <windows/api.h>
#include <windows/types.h>

#include <span>

namespace Gdiplus {

enum Status { Ok = 0, InvalidParameter = 2, UnknownImageFormat = 13, GdiplusNotInitialized = 18 };

/// 0xAARRGGBB.
using ARGB = DWORD;

struct GdiplusStartupInput {
    UINT GdiplusVersion = 1;
};

WINDOWS_API Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
WINDOWS_API void GdiplusShutdown(ULONG_PTR token);

/// Decodes an image file's bytes and blends it onto the background. Works only between start-up and shut-down.
WINDOWS_API Status DecodeToHBITMAP(std::span<const std::byte> file, ARGB background, HBITMAP* bitmap);

} // namespace Gdiplus
