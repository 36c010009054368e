#pragma once

#include "tamrixlib/containers/string.h"

#include <host/bitmapio.h>

#include <variant>

namespace Tamrix {

inline constexpr const MCHAR* IMAGE_FORMAT_AUTHOR = u"Vornhalt";
/// A writer that is chosen by the file's extension and offers settings for writing. Reading is not announced.
inline constexpr int IMAGE_FORMAT_CAPABILITY = BMMIO_WRITER | BMMIO_EXTENSION | BMMIO_CONTROLWRITE;

/// What both of the plug-in's image formats do alike.
class ImageFormatBase : public BitmapIO {
public:
    const MCHAR* AuthorName() override { return IMAGE_FORMAT_AUTHOR; }
    const MCHAR* CopyrightMessage() override { return u""; }
    unsigned Version() override { return 0; }
    int Capability() override { return IMAGE_FORMAT_CAPABILITY; }
    BMMRES GetImageInfo(BitmapInfo*) override { return BMMRES_SUCCESS; }
    BMMRES OpenOutput(BitmapInfo* info, Bitmap* bitmap) override;
    int Close(int) override { return TRUE; }

protected:
    /// The name of the frame's file, or the result code of the failure.
    std::variant<String, BMMRES> getFrameFileName(int frame);
};

} // namespace Tamrix
