#include "standins/windows/src/gdi/objects.h"

#include <windows/gdiplus.h>
#include <windows/resources.h>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

using namespace WindowsStandin;

namespace {

/// Has decoders of its own: the toolkit's list of them is not ours to change, and is empty without the toolkit.
HBITMAP decode(const std::span<const std::byte> file, const COLORREF background) {
    const wxLogNull quiet;
    wxPNGHandler png;
    wxJPEGHandler jpeg;
    wxBMPHandler bmp;
    wxGIFHandler gif;
    for (wxImageHandler* decoder : std::initializer_list<wxImageHandler*>{&png, &jpeg, &bmp, &gif}) {
        wxMemoryInputStream stream(file.data(), file.size());
        wxImage image;
        if (decoder->CanRead(stream) && decoder->LoadFile(&image, stream, false)) {
            return newBitmap(Surface::fromImage(image, background));
        }
    }
    return nullptr;
}

/// What a start-up token of GDI+ stands for.
struct Session {};

std::atomic<int> sessionCount = 0;

} // namespace

HBITMAP LoadBitmapW(const HINSTANCE module, const LPCWSTR name) {
    const HRSRC resource = FindResourceW(module, name, RT_BITMAP);
    if (!resource) {
        return nullptr;
    }
    const auto* bytes = static_cast<const std::byte*>(LockResource(LoadResource(module, resource)));
    return decode({bytes, SizeofResource(module, resource)}, GetSysColor(COLOR_BTNFACE));
}

namespace Gdiplus {

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void*) {
    if (!token || !input || input->GdiplusVersion != 1) {
        return InvalidParameter;
    }
    *token = reinterpret_cast<ULONG_PTR>(HandleTable<Session>::instance().add(std::make_shared<Session>()));
    ++sessionCount;
    return Ok;
}

void GdiplusShutdown(const ULONG_PTR token) {
    if (HandleTable<Session>::instance().remove(reinterpret_cast<void*>(token))) {
        --sessionCount;
    }
}

Status DecodeToHBITMAP(const std::span<const std::byte> file, const ARGB background, HBITMAP* bitmap) {
    if (sessionCount == 0) {
        return GdiplusNotInitialized;
    }
    *bitmap = decode(file, RGB(background >> 16, background >> 8, background));
    return *bitmap ? Ok : UnknownImageFormat;
}

} // namespace Gdiplus
