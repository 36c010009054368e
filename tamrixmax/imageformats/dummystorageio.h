#pragma once

#include "tamrixmax/imageformats/outputonlyio.h"
#include "tamrixmax/imageformats/vrwarp.h"

namespace Tamrix {

class IFrameBuffer;

/// An output of a rendered bitmap that never touches a file. It carries what the render knows to the image writers that
/// save the bitmap later.
class DummyStorageIo final : public OutputOnlyIo {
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

private:
    VrWarpData warpData;
    IFrameBuffer* owner = nullptr;
};

} // namespace Tamrix
