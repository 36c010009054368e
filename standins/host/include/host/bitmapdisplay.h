#pragma once

// The windows of bitmaps, for programs and tests. Without a display they exist only as these records.

#include <host/bitmap.h>

namespace HostStandin {

/// What Bitmap::Display was asked for, and what has happened since.
struct DisplayRecord {
    MSTR title;
    int position = BMM_CN;
    bool autonomous = false;
    bool saveButton = false;
    CropCallback* crop = nullptr;
    int refreshes = 0;
    /// Null without a display.
    HWND window = nullptr;
};

/// Oldest first.
HOST_API std::vector<Bitmap*> displayedBitmaps();
/// Null for a bitmap that is not displayed.
HOST_API const DisplayRecord* displayOf(const Bitmap& bitmap);
/// Closes the window as its user would.
HOST_API void closeDisplay(Bitmap& bitmap);

} // namespace HostStandin
