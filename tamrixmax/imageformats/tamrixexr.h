#pragma once

#include "tamrixmax/imageformats/formatbase.h"

namespace Tamrix {

inline constexpr const MCHAR* EXR_FORMAT_NAME = u"Tamrix EXR Image Format";

/// ".txr": the whole render state of the frame buffer that rendered the bitmap, or else the bitmap as a plain EXR.
class TamrixExr final : public ImageFormatBase {
public:
    int ExtCount() override { return 1; }
    const MCHAR* Ext(int) override { return u"txr"; }
    const MCHAR* LongDesc() override { return EXR_FORMAT_NAME; }
    const MCHAR* ShortDesc() override { return EXR_FORMAT_NAME; }
    void ShowAbout(HWND) override {}
    BOOL ShowControl(HWND, DWORD) override { return TRUE; }
    DWORD EvaluateConfigure() override { return 0; }
    BOOL LoadConfigure(void*, DWORD) override { return TRUE; }
    BOOL SaveConfigure(void*) override { return TRUE; }

    /// Linear float RGBA, upright: the top row is the file's first.
    BitmapStorage* Load(BitmapInfo* info, Bitmap* bitmap, BMMRES* status) override;
    BMMRES Write(int frame) override;
};

} // namespace Tamrix
