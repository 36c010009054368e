// The drag sets the size of the helper's icon.

#include "tamrixmaxutils/framework/radiuscreation.h"
#include "tamrixmaxutils/vrwarp/vrwarp.h"

namespace Tamrix {

CreateMouseCallBack* VrWarpObject::GetCreateMouseCallBack() {
    // A click alone still makes a helper, with the smallest icon.
    static IconSizeCreateCallback callback({.needsDrag = false});
    return callback.bindTo(*GetParamBlock(0), VrWarpParam::VIEWPORT_SIZE);
}

} // namespace Tamrix
