#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/utility/function.h"

namespace Tamrix::Detail {

/// A timer of the main thread's loop. Destruction stops it, and may happen while it rings.
class Alarm : public Polymorphic {
public:
    /// A timer of the toolkit or, where there is no display and so no toolkit, one of the message queue.
    /// `ring` must not throw.
    static AutoPtr<Alarm> create(Function<void()> ring);

    /// Counts from now, even if it is running.
    virtual void start(int milliseconds, bool oneShot) = 0;
    virtual void stop() = 0;
};

} // namespace Tamrix::Detail
