#pragma once

#include "tamrixlib/thread/mainthread.h"

#include <host/paramblock.h>

namespace Tamrix {

/// Calls a member from the message loop, unless the object has been deleted by then.
template <class T>
void callLater(const T& object, void (T::*member)()) {
    const auto call = [handle = Animatable::GetHandleByAnim(&object), member] {
        if (auto* const survivor = dynamic_cast<T*>(Animatable::GetAnimByHandle(handle))) {
            (survivor->*member)();
        }
    };
    Utils::executeInMainThread(call, Utils::ExecuteMainThread::ALWAYS_QUEUE);
}

} // namespace Tamrix
