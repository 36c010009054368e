#include "standins/windows/src/gdi/objects.h"

using namespace WindowsStandin;

namespace {

RECT rectAt(const int x, const int y, const int width, const int height) {
    return {x, y, x + width, y + height};
}

bool stretch(const HDC target, const RECT& area, const Surface& source, const RECT& sourceArea, const DWORD operation) {
    const auto context = findContext(target);
    if (!context || operation != SRCCOPY) {
        return false;
    }
    context->surface->copy(area, source, sourceArea, context->stretchMode == HALFTONE);
    return true;
}

} // namespace

BOOL BitBlt(const HDC target, const int x, const int y, const int width, const int height, const HDC source,
            const int sourceX, const int sourceY, const DWORD operation) {
    return StretchBlt(target, x, y, width, height, source, sourceX, sourceY, width, height, operation);
}

BOOL StretchBlt(const HDC target, const int x, const int y, const int width, const int height, const HDC source,
                const int sourceX, const int sourceY, const int sourceWidth, const int sourceHeight,
                const DWORD operation) {
    const auto from = findContext(source);
    return from && stretch(target, rectAt(x, y, width, height), *from->surface,
                           rectAt(sourceX, sourceY, sourceWidth, sourceHeight), operation);
}

int StretchDIBits(const HDC target, const int x, const int y, const int width, const int height, const int sourceX,
                  const int sourceY, const int sourceWidth, const int sourceHeight, const void* bits,
                  const BITMAPINFO* info, UINT, const DWORD operation) {
    const std::optional<Surface> source = Surface::fromDib(info->bmiHeader, bits);
    if (!source) {
        return 0;
    }
    // The source's rows are counted from the bottom.
    const RECT sourceArea = rectAt(sourceX, source->height() - sourceY - sourceHeight, sourceWidth, sourceHeight);
    return stretch(target, rectAt(x, y, width, height), *source, sourceArea, operation) ? sourceHeight : 0;
}

COLORREF GetPixel(const HDC handle, const int x, const int y) {
    const auto context = findContext(handle);
    return context && context->surface->contains(x, y) ? context->surface->at(x, y) : CLR_INVALID;
}

COLORREF SetPixel(const HDC handle, const int x, const int y, const COLORREF color) {
    const auto context = findContext(handle);
    return context && context->surface->contains(x, y) ? context->surface->at(x, y) = color : CLR_INVALID;
}

int FillRect(const HDC handle, const RECT* rect, const HBRUSH brushHandle) {
    const auto context = findContext(handle);
    const auto brush = findGdiObject<Brush>(brushHandle);
    if (!context || !brush) {
        return FALSE;
    }
    if (brush->color) {
        context->surface->fill(*rect, *brush->color);
    }
    return TRUE;
}

BOOL Rectangle(const HDC handle, const int left, const int top, const int right, const int bottom) {
    const auto context = findContext(handle);
    if (!context) {
        return FALSE;
    }
    const RECT area = {left, top, right, bottom};
    FillRect(handle, &area, static_cast<HBRUSH>(context->brush));
    if (const auto pen = findGdiObject<Pen>(context->pen)) {
        const int width = pen->width;
        for (const RECT& edge : {RECT{left, top, right, top + width}, RECT{left, bottom - width, right, bottom},
                                 RECT{left, top, left + width, bottom}, RECT{right - width, top, right, bottom}}) {
            context->surface->fill(edge, pen->color);
        }
    }
    return TRUE;
}
