// The drag sets the size of the helper's icon.

#include "tamrixmaxutils/framework/radiuscreation.h"
#include "tamrixmaxutils/vrwarp/vrwarp.h"

namespace Tamrix {

/// Creation by click and drag, sized as every icon object is.
using WarpMouseCallBack = IconSizeCreateCallback;

CreateMouseCallBack* VrWarpObject::GetCreateMouseCallBack() {
    // A click alone still makes a helper, with the smallest icon.
    static WarpMouseCallBack callback({.needsDrag = false});
    return callback.bindTo(*GetParamBlock(0), VrWarpParam::VIEWPORT_SIZE);
}

} // namespace Tamrix
