#include "standins/windows/src/gdi/objects.h"

#include <windows/gdiplus.h>
#include <windows/resources.h>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <optional>
#include <vector>

using namespace WindowsStandin;

namespace {

/// Has decoders of its own: the toolkit's list of them is not ours to change, and is empty without the toolkit.
std::optional<wxImage> decode(const std::span<const std::byte> file) {
    const wxLogNull quiet;
    wxPNGHandler png;
    wxJPEGHandler jpeg;
    wxBMPHandler bmp;
    wxGIFHandler gif;
    for (wxImageHandler* decoder : std::initializer_list<wxImageHandler*>{&png, &jpeg, &bmp, &gif}) {
        wxMemoryInputStream stream(file.data(), file.size());
        wxImage image;
        if (decoder->CanRead(stream) && decoder->LoadFile(&image, stream, false)) {
            return image;
        }
    }
    return std::nullopt;
}

std::vector<std::byte> readToEnd(IStream& stream) {
    std::vector<std::byte> bytes;
    std::byte piece[4096];
    ULONG count = 0;
    while (SUCCEEDED(stream.Read(piece, sizeof(piece), &count)) && count > 0) {
        bytes.insert(bytes.end(), piece, piece + count);
    }
    return bytes;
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
    const std::optional<wxImage> image = decode({bytes, SizeofResource(module, resource)});
    return image ? newBitmap(Surface::fromImage(*image, GetSysColor(COLOR_BTNFACE))) : nullptr;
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

struct Bitmap::Decoded {
    wxImage image;
};

Bitmap::Bitmap(const Status status, std::unique_ptr<Decoded> image) : status(status), image(std::move(image)) {}

Bitmap::~Bitmap() = default;

Bitmap* Bitmap::FromStream(IStream* const stream, BOOL) {
    if (sessionCount == 0) {
        return new Bitmap(GdiplusNotInitialized, nullptr);
    }
    if (!stream) {
        return new Bitmap(InvalidParameter, nullptr);
    }
    std::optional<wxImage> decoded = decode(readToEnd(*stream));
    return decoded ? new Bitmap(Ok, std::make_unique<Decoded>(std::move(*decoded)))
                   : new Bitmap(UnknownImageFormat, nullptr);
}

Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* const bitmap) {
    if (!image || !bitmap) {
        return status == Ok ? InvalidParameter : status;
    }
    const ARGB argb = background.GetValue();
    *bitmap = newBitmap(Surface::fromImage(image->image, RGB(argb >> 16, argb >> 8, argb)));
    return *bitmap ? Ok : GenericError;
}

} // namespace Gdiplus
