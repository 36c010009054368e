#include "tamrixlib/utility/clipboard.h"

#include "tamrixlib/color/channelbyte.h"

#include <windows/clipboard.h>
#include <windows/gdi.h>
#include <windows/toolkit.h>
#include <windows/toolkitstartup.h>

#include <climits>
#include <cstring>
#include <wx/app.h>
#include <wx/clipbrd.h>

namespace Tamrix {

namespace {

/// Null when there is no memory for it.
HGLOBAL toDib(const BitmapImpl<Rgb>& image) {
    constexpr int RESOLUTION = 96;
    constexpr int BYTES_PER_PIXEL = 3;
    /// Rows of a device-independent bitmap begin on a 32-bit boundary.
    constexpr std::size_t ROW_ALIGNMENT = 4;
    const BITMAPINFOHEADER header = {.biSize = sizeof(header),
                                     .biWidth = image.width(),
                                     .biHeight = image.height(),
                                     .biPlanes = 1,
                                     .biBitCount = BYTES_PER_PIXEL * CHAR_BIT,
                                     .biCompression = BI_RGB,
                                     .biSizeImage = 0,
                                     .biXPelsPerMeter = RESOLUTION,
                                     .biYPelsPerMeter = RESOLUTION,
                                     .biClrUsed = 0,
                                     .biClrImportant = 0};
    const std::size_t rowSize =
        (std::size_t(image.width()) * BYTES_PER_PIXEL + ROW_ALIGNMENT - 1) / ROW_ALIGNMENT * ROW_ALIGNMENT;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(header) + rowSize * image.height());
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    if (!bytes) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(bytes, &header, sizeof(header));
    for (int y = 0; y < image.height(); ++y) {
        BYTE* row = bytes + sizeof(header) + y * rowSize;
        std::memset(row, 0, rowSize);
        for (int x = 0; x < image.width(); ++x) {
            *row++ = channelToByte(image(x, y).b);
            *row++ = channelToByte(image(x, y).g);
            *row++ = channelToByte(image(x, y).r);
        }
    }
    GlobalUnlock(block);
    return block;
}

bool replaceClipboardContent(const BitmapImpl<Rgb>& image) {
    const HGLOBAL block = EmptyClipboard() ? toDib(image) : nullptr;
    if (block && !SetClipboardData(CF_DIB, block)) {
        GlobalFree(block);
        return false;
    }
    return block != nullptr;
}

} // namespace

bool setClipboardData(const String& text) {
    if (!StartToolkit() || wxTheClipboard->IsOpened() || !wxTheClipboard->Open()) {
        return false;
    }
    wxTheClipboard->SetData(new wxTextDataObject(String(text.cStr()).toWide()));
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
    return true;
}

bool setClipboardData(const BitmapImpl<Rgb>& image) {
    if (!OpenClipboard(wxTheApp ? GetHwndOf(wxTheApp->GetTopWindow()) : nullptr)) {
        return false;
    }
    const bool isPlaced = replaceClipboardContent(image);
    CloseClipboard();
    return isPlaced;
}

} // namespace Tamrix
