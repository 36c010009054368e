#pragma once

#include "tamrixlib/common/check.h"

#include <host/bitmapio.h>

namespace Tamrix {

/// Base of the outputs that ride along with a bitmap to carry or watch something. They are no image format, and the
/// host never uses them as one: each of those calls fails the internal check.
class OutputOnlyIo : public BitmapIO {
public:
    int ExtCount() override { TAMRIX_STOP(); }
    const MCHAR* Ext(int) override { TAMRIX_STOP(); }
    const MCHAR* LongDesc() override { TAMRIX_STOP(); }
    const MCHAR* ShortDesc() override { TAMRIX_STOP(); }
    const MCHAR* AuthorName() override { TAMRIX_STOP(); }
    const MCHAR* CopyrightMessage() override { TAMRIX_STOP(); }
    unsigned Version() override { TAMRIX_STOP(); }
    int Capability() override { TAMRIX_STOP(); }
    void ShowAbout(HWND) override { TAMRIX_STOP(); }
    BitmapStorage* Load(BitmapInfo*, Bitmap*, BMMRES*) override { TAMRIX_STOP(); }
    DWORD EvaluateConfigure() override { TAMRIX_STOP(); }
    BOOL LoadConfigure(void*, DWORD) override { TAMRIX_STOP(); }
    BOOL SaveConfigure(void*) override { TAMRIX_STOP(); }
    BMMRES GetImageInfo(BitmapInfo*) override { TAMRIX_STOP(); }
};

} // namespace Tamrix
