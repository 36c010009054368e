#pragma once

// Where a material or a map that has changed is used.

#include "tamrixlib/containers/stack.h"

#include <host/types.h>

class Mtl;
class ReferenceMaker;
class ReferenceTarget;
class Texmap;

namespace Tamrix {

class IMaxSettings;

/// Direct and indirect ones, and the target itself.
Stack<ReferenceMaker*> getAllDependents(ReferenceTarget& target);

/// Whether `outer`, which may be null, is the material or holds it in multi-materials at any depth.
bool mtlContains(::Mtl* outer, const ::Mtl* material);
/// Whether `outer`, which may be null, is the map or has it among its sub-maps at any depth.
bool texmapContains(Texmap* outer, const Texmap* map);

/// Whether the map shows in the background, or in one of its overrides that is switched on.
bool isEnvironmentTexmap(const Texmap* map, const IMaxSettings& settings, TimeValue t);

} // namespace Tamrix
