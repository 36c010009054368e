#pragma once

// Include/exclude lists as the engine takes them: every listed node stands for all its descendants too.

#include <engine/excludednodes.h>
#include <host/paramtype.h>

class ExclList;
class IParamBlock2;

namespace Tamrix::Utils {

/// Both parameters are read at time 0.
ExcludedNodes getExcludedNodes(const IParamBlock2* block, ParamID nodeList, ParamID includeFlag);
ExcludedNodes getExcludedNodes(const ExclList& list);

} // namespace Tamrix::Utils
