#pragma once

// The colours in which the viewports draw a node.

#include "tamrixlib/utility/optional.h"

#include <host/color.h>

class INode;

namespace Tamrix::Utils {

/// The colour that marks a dependent, selected or frozen node, in that order of precedence.
Optional<Color> getNodeStateColor(const INode* node);

/// The state's colour, or else the wire colour.
Color getNodeDisplayColor(const INode* node);

/// What the graphics window draws a node in: the selection's or the frozen colour, or else its wire colour.
Color getLegacyNodeColor(const INode* node);

/// For the icon of a light: unless its state says otherwise, yellow when it is on and black when it is off.
Color getGizmoColor(const INode* node, bool on);

} // namespace Tamrix::Utils
