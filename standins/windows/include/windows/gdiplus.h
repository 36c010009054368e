#pragma once

// The image decoder of GDI+.

#include <windows/api.h>
#include <windows/streams.h>
#include <windows/types.h>

#include <memory>

namespace Gdiplus {

enum Status { Ok = 0, GenericError = 1, InvalidParameter = 2, UnknownImageFormat = 13, GdiplusNotInitialized = 18 };

/// 0xAARRGGBB.
using ARGB = DWORD;

struct GdiplusStartupInput {
    UINT GdiplusVersion = 1;
};

WINDOWS_API Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
WINDOWS_API void GdiplusShutdown(ULONG_PTR token);

class WINDOWS_API Color {
public:
    Color(BYTE alpha, BYTE red, BYTE green, BYTE blue)
        : argb(ARGB{alpha} << 24 | ARGB{red} << 16 | ARGB{green} << 8 | blue) {}
    explicit Color(ARGB argb) : argb(argb) {}

    ARGB GetValue() const { return argb; }

private:
    ARGB argb;
};

/// A decoded PNG, JPEG, BMP or GIF image. Deleted with `delete`.
class WINDOWS_API Bitmap {
public:
    /// Reads the stream to its end. Never null: the status tells whether the image could be decoded, which works only
    /// between start-up and shut-down.
    static Bitmap* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);

    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    ~Bitmap();

    Status GetLastStatus() const { return status; }

    /// A new GDI bitmap of the image blended onto the background, so that it has no transparency.
    Status GetHBITMAP(const Color& background, HBITMAP* bitmap);

private:
    struct Decoded;

    Bitmap(Status status, std::unique_ptr<Decoded> image);

    Status status;
    std::unique_ptr<Decoded> image;
};

} // namespace Gdiplus
