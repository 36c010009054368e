#pragma once

#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"

#include <engine/logger.h>

#include <mutex>

namespace Tamrix {

/// A button beside a message. Its function answers true when the message is settled and can go.
struct LabelledAction {
    String label;
    Function<bool()> run;
};

/// A warning or error of a render, as the window lists it.
struct ErrorMessage {
    LogLevel level = LogLevel::ERROR;
    int code = 0;
    String text;
    Optional<LabelledAction> action = {};

    /// How often it has been reported.
    int count = 1;
};

/// What the window with the warnings and errors of a render holds. Safe on any thread.
class TAMRIXCORE_API ErrorWindow {
public:
    /// A message with the level, code and text of one that is there already raises that one's count instead.
    void add(ErrorMessage message);

    /// Oldest first.
    Stack<ErrorMessage> getMessages() const;

    /// Presses the button of a message, on the calling thread. False when there is no such button.
    bool runAction(int index);

    void clear();

private:
    mutable std::mutex mutex;
    Stack<ErrorMessage> messages;
};

} // namespace Tamrix
