#pragma once

#include "tamrixlib/containers/string.h"

#include <host/hold.h>

namespace Tamrix::Utils {

/// Gathers the changes of its scope into one named entry of the undo stack. After an exception too, so that the user
/// can take back what was half done.
class UndoStep {
public:
    explicit UndoStep(String name) : name(std::move(name)) { theHold.Begin(); }
    UndoStep(const UndoStep&) = delete;
    ~UndoStep() { theHold.Accept(name.cStr()); }

private:
    const String name;
};

} // namespace Tamrix::Utils
