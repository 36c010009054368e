#pragma once

#include "tamrixlib/common/check.h"
#include "tamrixmax/imageformats/vrwarp.h"

#include <host/bitmapio.h>

namespace Tamrix {

class IFrameBuffer;

/// An output of a rendered bitmap that never touches a file. It carries what the render knows to the image writers that
/// save the bitmap later.
class DummyStorageIo final : public BitmapIO {
public:
    DummyStorageIo();

    /// Null when the bitmap has none, or is null itself.
    static DummyStorageIo* find(Bitmap* bitmap);
    /// The bitmap's own, which it gets now if it has none.
    static DummyStorageIo& attachTo(Bitmap& bitmap);
    /// Gives the target a copy of the source's, if that has one. With the description of the file that the target is
    /// about to be saved to, it warns when that format would lose the warps.
    static void copyToBitmap(Bitmap* source, Bitmap* target, BitmapInfo* outputInfo = nullptr);
    static void removeFrom(Bitmap* bitmap);

    /// Starts over for a new render, without warps. The frame buffer must outlive every saving of the bitmap.
    void setData(IFrameBuffer* frameBuffer, const CameraData& camera);
    DummyStorageIo* clone() const { return new DummyStorageIo(*this); }

    IFrameBuffer* getOwner() const { return owner; }
    VrWarpData& getWarpData() { return warpData; }

    // It is no image format, and the host never uses it as one.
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

private:
    VrWarpData warpData;
    IFrameBuffer* owner = nullptr;
};

} // namespace Tamrix
