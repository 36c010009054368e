#pragma once

// How the plug-in tells the user of a problem. A report goes to the log and, unless the host is in quiet mode, to the
// engine's error window; the log takes each one once per render. Any thread may report.
//
// The codes are one space for the whole plug-in, and users look them up: never reuse one.

#include <engine/errorwindow.h>

class INode;

namespace Tamrix {

void reportWarning(int code, const String& text, const Optional<LabelledAction>& action = {});
void reportError(int code, const String& text, const Optional<LabelledAction>& action = {});

/// With a button that selects the node. A node of an XRef scene cannot be selected, so the text names that scene
/// instead. The node may be null. These never throw.
void reportNodeWarning(INode* node, int code, const String& text, const String& actionLabel) noexcept;
void reportNodeError(INode* node, int code, const String& text, const String& actionLabel) noexcept;

} // namespace Tamrix
