// A click places a proxy and a drag sets the size of its icon.

#include "tamrixmaxutils/framework/radiuscreation.h"
#include "tamrixmaxutils/proxy/proxy.h"

namespace Tamrix {

/// Creation by click and drag, sized as every icon object is.
using ProxyCreateCallback = IconSizeCreateCallback;

CreateMouseCallBack* Proxy::GetCreateMouseCallBack() {
    static ProxyCreateCallback callback({.firstPointSize = IconSizing::TINY});
    return callback.bindTo(*GetParamBlock(0), ProxyParam::VIEWPORT_ICON_SIZE, [this](const bool created) {
        if (created) {
            endCreation();
        }
    });
}

} // namespace Tamrix
