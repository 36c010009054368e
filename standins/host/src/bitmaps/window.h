#pragma once

#include <host/bitmapdisplay.h>

namespace HostStandin {

/// The window of a displayed bitmap: the picture, a button to save it, and the crop frame when one is asked for.
class BitmapWindow {
public:
    BitmapWindow(Bitmap& bitmap, DisplayRecord request);
    BitmapWindow(const BitmapWindow&) = delete;
    ~BitmapWindow();

    static BitmapWindow* of(const Bitmap& bitmap) { return bitmap.window.get(); }

    const DisplayRecord& record() const { return state; }
    /// Whether this window would do for the request.
    bool shows(const DisplayRecord& request) const;
    void refresh();
    /// The last thing that the window does: it is deleted by then.
    void closedByUser();

private:
    class Frame;

    Bitmap& bitmap;
    DisplayRecord state;
    /// It belongs to the toolkit, and clears this pointer if it goes first.
    Frame* frame = nullptr;
};

} // namespace HostStandin
