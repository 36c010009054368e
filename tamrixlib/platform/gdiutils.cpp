#include "tamrixlib/platform/gdiutils.h"

#include <windows/gdi.h>
#include <windows/gdiplus.h>
#include <windows/resources.h>

namespace Tamrix {

namespace {

ULONG_PTR gdiplusToken = 0;

} // namespace

namespace GdiUtils {

void Detail::Deleter::operator()(const HGDIOBJ object) const noexcept {
    DeleteObject(object);
}

Owned<HFONT> createFont(const int height, const int weight, const String& faceName) {
    return Owned<HFONT>::adopt(CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                           DEFAULT_PITCH | FF_MODERN, faceName.isEmpty() ? nullptr : faceName.cStr()));
}

void drawBitmap(const HDC target, const HBITMAP bitmap, const RECT destination) {
    BITMAP description;
    if (!GetObjectW(bitmap, sizeof(description), &description)) {
        return;
    }
    const HDC source = CreateCompatibleDC(target);
    SelectObject(source, bitmap);
    drawHdc(target, source, destination, {0, 0, description.bmWidth, description.bmHeight});
    DeleteDC(source);
}

void drawHdc(const HDC target, const HDC source, const RECT destination, const RECT sourceRectangle) {
    const RECT& to = destination;
    const RECT& from = sourceRectangle;
    SetStretchBltMode(target, HALFTONE);
    StretchBlt(target, to.left, to.top, to.right - to.left, to.bottom - to.top, source, from.left, from.top,
               from.right - from.left, from.bottom - from.top, SRCCOPY);
}

Owned<HBITMAP> loadBitmapFromResource(const unsigned resourceId, const HINSTANCE module, const RgbBytes& background) {
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCE(resourceId), RT_RCDATA);
    const auto* bytes =
        resource ? static_cast<const std::byte*>(LockResource(LoadResource(module, resource))) : nullptr;
    if (!bytes || SizeofResource(module, resource) == 0) {
        return nullptr;
    }
    const Gdiplus::ARGB opaque = 0xFF000000 | background.red << 16 | background.green << 8 | background.blue;
    HBITMAP bitmap = nullptr;
    Gdiplus::DecodeToHBITMAP({bytes, SizeofResource(module, resource)}, opaque, &bitmap);
    return Owned<HBITMAP>::adopt(bitmap);
}

} // namespace GdiUtils

void WinApi::Detail::startupGdiplus() {
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr);
}

void WinApi::Detail::shutdownGdiplus() {
    Gdiplus::GdiplusShutdown(gdiplusToken);
}

} // namespace Tamrix
