#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/optional.h"

#include <map>

namespace Tamrix {

/// The entries that the plug-in's own windows keep.
enum DialogStateKey {
    /// The name of the last active tab of Render Setup.
    LAST_RENDER_SETUP_TAB = 9005,
    /// One character a rollout of Render Setup, "1" for an open one.
    ROLLOUT_OPEN_STATES = 9006,
    VFB_TAB_STATE = 9007,
    TOOLBAR_VERSION = 9010,
};

/// What dialogs remember between sessions: a text per key.
class DialogState {
public:
    Optional<String> get(int key) const;
    void set(int key, const String& text);

    /// One line per entry: `"ToolbarVersion" = "text"`, an entry without a name under its number.
    String toText() const;
    /// Takes an entry by its name or its number. Skips the lines that are not entries. Answers the numbers of those
    /// that are neither entries, comments nor empty, counted from 1, in `damagedLines` when it is given.
    static DialogState fromText(const String& text, Stack<int>* damagedLines = nullptr);

private:
    std::map<int, String> entries;
};

} // namespace Tamrix
