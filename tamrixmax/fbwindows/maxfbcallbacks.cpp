#include "tamrixmax/fbwindows/maxfbcallbacks.h"

#include "tamrixlib/thread/mainthread.h"

namespace Tamrix {

void MaxFbCallbacks::onUpdate() {
    // Only a weak pointer is taken here: the last strong one must not go on an engine thread.
    Utils::executeInMainThread([weak = owner.weakFromThis()] {
        if (const SharedPtr<Abstract::FbWindow> window = weak.lock()) {
            window->refresh(false);
        }
    });
}

} // namespace Tamrix
