#include "tamrixmax/imageformats/dummystorageio.h"

#include "tamrixmax/core/reports.h"
#include "tamrixmax/imageformats/imageformats.h"

namespace Tamrix {

namespace {

constexpr const MCHAR* DEVICE_NAME = u"Dummy Storage Device";
constexpr int WARPS_NOT_STORED = 51;

} // namespace

DummyStorageIo::DummyStorageIo() {
    bi.SetDevice(DEVICE_NAME);
}

DummyStorageIo* DummyStorageIo::find(Bitmap* const bitmap) {
    if (!bitmap) {
        return nullptr;
    }
    BitmapInfo description;
    description.SetDevice(DEVICE_NAME);
    return dynamic_cast<DummyStorageIo*>(bitmap->FindOutput(&description));
}

DummyStorageIo& DummyStorageIo::attachTo(Bitmap& bitmap) {
    DummyStorageIo* device = find(&bitmap);
    if (!device) {
        device = new DummyStorageIo;
        bitmap.AddOutput(device);
    }
    return *device;
}

void DummyStorageIo::copyToBitmap(Bitmap* const source, Bitmap* const target, BitmapInfo* const outputInfo) {
    const DummyStorageIo* const original = find(source);
    if (!original) {
        return;
    }
    DummyStorageIo* const copy = original->clone();
    // One left by an earlier render would be found first.
    removeFrom(target);
    target->AddOutput(copy);

    if (outputInfo && String(outputInfo->Device()) != JPEG_DEVICE_NAME && copy->warpData.needsWarpFormat()) {
        reportWarning(WARPS_NOT_STORED,
                      u"The currently selected file output format cannot store VR Warp metadata. To embed Warp data in "
                      u"the output image, select Tamrix JPEG Image Format from the drop-down list in the Save dialog.");
    }
}

void DummyStorageIo::removeFrom(Bitmap* const bitmap) {
    if (DummyStorageIo* const device = find(bitmap)) {
        bitmap->RemoveOutput(device, TRUE);
    }
}

void DummyStorageIo::setData(IFrameBuffer* const frameBuffer, const CameraData& camera) {
    owner = frameBuffer;
    warpData.warps.clear();
    warpData.camera = camera;
}

} // namespace Tamrix
