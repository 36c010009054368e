#pragma once

#include "tamrixlib/common/check.h"
#include "tamrixlib/containers/string.h"

#include <host/bitmapio.h>

namespace Tamrix {

/// Tells its owner that a bitmap is about to go. The host has no notification for that, but a bitmap deletes its
/// outputs first, so this poses as one: hand it to Bitmap::AddOutput, which takes it over.
///
/// The owner gets `notifyMapChanged(HackBitmapIo*, const String& fileName)`. One that goes first must `detach`.
template <typename TOwner>
class HackBitmapIo final : public BitmapIO {
public:
    explicit HackBitmapIo(TOwner* owner, String fileName = {}) : owner(owner), fileName(std::move(fileName)) {}

    ~HackBitmapIo() override {
        if (owner) {
            owner->notifyMapChanged(this, fileName);
        }
    }

    void detach() { owner = nullptr; }

    int ExtCount() override { TAMRIX_STOP(); }
    const MCHAR* Ext(int) override { TAMRIX_STOP(); }
    const MCHAR* LongDesc() override { TAMRIX_STOP(); }
    const MCHAR* ShortDesc() override { TAMRIX_STOP(); }
    const MCHAR* AuthorName() override { TAMRIX_STOP(); }
    const MCHAR* CopyrightMessage() override { TAMRIX_STOP(); }
    unsigned Version() override { TAMRIX_STOP(); }
    int Capability() override { TAMRIX_STOP(); }
    void ShowAbout(HWND) override { TAMRIX_STOP(); }
    DWORD EvaluateConfigure() override { TAMRIX_STOP(); }
    BOOL LoadConfigure(void*, DWORD) override { TAMRIX_STOP(); }
    BOOL SaveConfigure(void*) override { TAMRIX_STOP(); }
    BMMRES GetImageInfo(BitmapInfo*) override { TAMRIX_STOP(); }
    BitmapStorage* Load(BitmapInfo*, Bitmap*, BMMRES*) override { TAMRIX_STOP(); }

private:
    TOwner* owner;
    const String fileName;
};

} // namespace Tamrix
