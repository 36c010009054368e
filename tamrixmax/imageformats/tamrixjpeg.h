#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixmax/imageformats/formatbase.h"
#include "tamrixmax/imageformats/imageformats.h"

#include <cstdint>

namespace Tamrix {

inline constexpr const MCHAR* JPEG_FORMAT_NAME = JPEG_DEVICE_NAME;

/// Writes JPEG files with the EXIF block of the render: its maker and, for a panorama, its VR warps.
class TamrixJpeg final : public ImageFormatBase {
public:
    static constexpr std::uint8_t DEFAULT_QUALITY = 95;
    static constexpr DWORD CONFIGURATION_SIZE = 3;

    TamrixJpeg();

    int ExtCount() override;
    /// The first three end in a zero-width space, so that the host offers them beside its own JPEG format; the
    /// written file does without it.
    const MCHAR* Ext(int index) override;
    const MCHAR* LongDesc() override { return JPEG_FORMAT_NAME; }
    const MCHAR* ShortDesc() override { return JPEG_FORMAT_NAME; }
    void ShowAbout(HWND) override;
    BOOL ShowControl(HWND parent, DWORD capability) override;
    DWORD EvaluateConfigure() override { return CONFIGURATION_SIZE; }
    /// Quality, smoothing and whether they were ever saved. Null data or fewer bytes change nothing.
    BOOL LoadConfigure(void* data, DWORD size) override;
    BOOL SaveConfigure(void* data) override;
    BitmapStorage* Load(BitmapInfo* info, Bitmap* bitmap, BMMRES* status) override;
    /// BMMRES_INTERNALERROR when the file cannot be written or the encoder fails.
    BMMRES Write(int frame) override;

    /// The APP1 payload; empty for a bitmap that no render of ours filled.
    Stack<std::uint8_t> exifBlock() const;

    std::uint8_t quality = DEFAULT_QUALITY;
    std::uint8_t smoothing = 0;
    bool configured = false;

private:
    friend class JpegControlDialog;
};

/// From a linear value to the byte that the file stores: a gamma of 2.2, truncated.
std::uint8_t toJpegByte(float linear);

} // namespace Tamrix
