#pragma once

#include <host/hold.h>

#include <exception>

namespace HostStandin {

inline constexpr const MCHAR* PARAMETER_CHANGE = u"Parameter Change";

/// One undo step for a scope. An exception cancels it.
class UndoStep {
public:
    explicit UndoStep(const MCHAR* name) : name(name) { theHold.Begin(); }
    UndoStep(const UndoStep&) = delete;
    ~UndoStep() { std::uncaught_exceptions() > exceptionsBefore ? theHold.Cancel() : theHold.Accept(name); }

private:
    const MCHAR* const name;
    const int exceptionsBefore = std::uncaught_exceptions();
};

} // namespace HostStandin
