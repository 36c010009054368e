#include "tamrixlib/platform/gdiutils.h"

#include <windows/clipboard.h>
#include <windows/gdi.h>
#include <windows/gdiplus.h>
#include <windows/resources.h>
#include <windows/streams.h>

#include <cstring>
#include <memory>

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
    const void* bytes = resource ? LockResource(LoadResource(module, resource)) : nullptr;
    const DWORD size = resource ? SizeofResource(module, resource) : 0;
    if (!bytes || size == 0) {
        return nullptr;
    }
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    void* const copy = block ? GlobalLock(block) : nullptr;
    if (!copy) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(copy, bytes, size);

    HBITMAP bitmap = nullptr;
    IStream* stream = nullptr;
    if (SUCCEEDED(CreateStreamOnHGlobal(block, FALSE, &stream))) {
        const std::unique_ptr<Gdiplus::Bitmap> decoded(Gdiplus::Bitmap::FromStream(stream));
        stream->Release();
        if (decoded && decoded->GetLastStatus() == Gdiplus::Ok) {
            constexpr BYTE OPAQUE_ALPHA = 255;
            const Gdiplus::Color opaque(OPAQUE_ALPHA, background.red, background.green, background.blue);
            if (decoded->GetHBITMAP(opaque, &bitmap) != Gdiplus::Ok) {
                bitmap = nullptr;
            }
        }
    }
    GlobalUnlock(block);
    GlobalFree(block);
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
