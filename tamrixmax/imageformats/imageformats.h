#pragma once

// How the plug-in's own image formats are made known to the host.

#include "tamrixmax/core/environment.h"

#include <host/bitmapio.h>
#include <host/classdesc.h>

namespace Tamrix {

struct ImageFormatIdentity {
    const MCHAR* className;
    Class_ID classId;
};

/// The render state, ".txr".
inline constexpr ImageFormatIdentity EXR_FORMAT{u"tamrixExr", {0x65f1c603, 0x67a1bc56}};
/// JPEG with EXIF and VR-warp metadata.
inline constexpr ImageFormatIdentity JPEG_FORMAT{u"tamrixJpg", {0x4fa239b2, 0x88d03b8f}};
inline constexpr const MCHAR* JPEG_DEVICE_NAME = u"Tamrix JPEG Image Format";

template <class TFormat>
class ImageFormatClassDesc final : public ClassDesc2 {
public:
    explicit ImageFormatClassDesc(const ImageFormatIdentity& identity) : identity(identity) {}

    int IsPublic() override { return TRUE; }
    void* Create(BOOL /*loading*/) override { return static_cast<BitmapIO*>(new (std::nothrow) TFormat); }
    const MCHAR* ClassName() override { return identity.className; }
    SClass_ID SuperClassID() override { return BMM_IO_CLASS_ID; }
    Class_ID ClassID() override { return identity.classId; }
    const MCHAR* Category() override { return u"Tamrix"; }
    HINSTANCE HInstance() override { return MaxEnvironment::getModule(); }

private:
    ImageFormatIdentity identity;
};

/// The render-state format, then the JPEG writer.
int getImageFormatClassDescCount();
ClassDesc* getImageFormatClassDesc(int index);

} // namespace Tamrix
