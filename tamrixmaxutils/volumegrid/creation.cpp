// A click places a volume grid and a drag sets the size of its icon.

#include "tamrixmaxutils/framework/radiuscreation.h"
#include "tamrixmaxutils/volumegrid/volumegrid.h"

namespace Tamrix {

/// Creation by click and drag, sized as every icon object is.
using VolumeGridCreateCallback = IconSizeCreateCallback;

CreateMouseCallBack* VolumeGrid::GetCreateMouseCallBack() {
    static VolumeGridCreateCallback callback({.firstPointSize = IconSizing::TINY});
    // Made or not, the object is no longer busy being created.
    return callback.bindTo(*GetParamBlock(0), VolumeGridParam::VIEWPORT_ICON_SIZE, [this](bool) { endCreation(); });
}

} // namespace Tamrix
