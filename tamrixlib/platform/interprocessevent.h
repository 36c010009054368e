#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/optional.h"

namespace Tamrix {

/// A signal that processes share by its name. Each `set` releases one waiter.
class TAMRIXLIB_API InterprocessEvent : public Object {
public:
    enum class Mode { CREATE_OR_OPEN = 0, CREATE = 1, OPEN = 2 };

    /// The name has 1 to 30 characters. Throws when the event's existence is not what the mode needs.
    InterprocessEvent(const String& name, Mode mode);
    InterprocessEvent(const InterprocessEvent&) = delete;
    InterprocessEvent& operator=(const InterprocessEvent&) = delete;
    ~InterprocessEvent();

    void set();

    /// Whether the signal came in time.
    bool wait(const Optional<std::int64_t>& timeoutMs = {});

private:
    void* handle = nullptr;
};

} // namespace Tamrix
