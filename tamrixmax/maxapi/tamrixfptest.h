#pragma once

// The interface through which an automated test driver renders with fixed limits and reads the channels back. Scripts
// see only its one empty function.

#include "tamrixlib/containers/string.h"
#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/math/rgb.h"

#include <host/publishing.h>

namespace Tamrix {

inline constexpr Interface_ID TAMRIX_FP_TEST_INTERFACE_ID(0x0AB39874, 0x49382734);

/// One channel of the frame buffer as the driver reads it; row 0 is the bottom row.
struct ChannelImage {
    String name;
    BitmapImpl<Rgb> image;
};

/// Every setting that an operation changes is written back when it ends, also when it throws, except the network
/// servers' addresses of `renderForTest`. Main thread only.
class TamrixTestFp : public FPStaticInterface {
public:
    using FPStaticInterface::FPStaticInterface;

    /// With the servers' addresses separated by commas; distributed rendering is on when there are any. Each channel
    /// comes twice, as it is and as it is shown finished. Empty, and the size left alone, when ours is not the
    /// production renderer.
    virtual Stack<ChannelImage> renderForTest(float passMultiplier, int timeLimitSeconds, const MCHAR* slaves,
                                              int& width, int& height) = 0;
    /// Writes the statistics and the exported scene into the folder.
    virtual bool renderForStats(float passMultiplier, int timeLimitSeconds, const Io::Path& outputFolder) = 0;
    /// The chosen folder in native form, empty when cancelled; valid until the next call.
    virtual const MCHAR* chooseFolder(HWND parent, const MCHAR* title, const MCHAR* defaultPath) = 0;
    virtual void dummy() = 0;
};

TamrixTestFp& getTamrixTestFp();

} // namespace Tamrix
