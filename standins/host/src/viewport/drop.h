#pragma once

#include <host/types.h>

class ReferenceTarget;

namespace HostStandin {

/// Gives a dropped material to the node under a point of the screen in a placed viewport, as one undo step. False when
/// no node is there or what was dropped is not a material.
bool dropOnNode(ReferenceTarget& dropped, SClass_ID type, POINT screenPoint);

} // namespace HostStandin
