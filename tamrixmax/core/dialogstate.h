#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/optional.h"

#include <map>

namespace Tamrix {

/// What dialogs remember between sessions: a text per key.
class DialogState {
public:
    Optional<String> get(int key) const;
    void set(int key, const String& text);

    /// One line per entry: `"9005" = "text"`.
    String toText() const;
    /// Skips the lines that are not entries. Answers the numbers of those that are neither entries, comments nor empty,
    /// counted from 1, in `damagedLines` when it is given.
    static DialogState fromText(const String& text, Stack<int>* damagedLines = nullptr);

private:
    std::map<int, String> entries;
};

} // namespace Tamrix
