#pragma once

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
    /// Skips the lines that are not entries.
    static DialogState fromText(const String& text);

private:
    std::map<int, String> entries;
};

} // namespace Tamrix
