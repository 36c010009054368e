#include "tamrixmaxshared/exclusions.h"

#include "tamrixmaxshared/walks.h"

#include <host/light.h>
#include <host/paramblock.h>

namespace Tamrix::Utils {
namespace {

template <typename TNodeAt>
ExcludedNodes withDescendants(const int count, const TNodeAt& nodeAt, const bool includeMode) {
    Stack<INode*> nodes;
    const Function<bool(INode*)> add = [&nodes](INode* node) {
        nodes.push(node);
        return true;
    };
    for (int i = 0; i < count; ++i) {
        forEachNode(nodeAt(i), add);
    }
    return {std::move(nodes), includeMode};
}

} // namespace

ExcludedNodes getExcludedNodes(const IParamBlock2* block, const ParamID nodeList, const ParamID includeFlag) {
    const auto nodeAt = [&](const int i) { return block->GetINode(nodeList, 0, i); };
    return withDescendants(block->Count(nodeList), nodeAt, block->GetInt(includeFlag));
}

ExcludedNodes getExcludedNodes(const ExclList& list) {
    const auto nodeAt = [&](const int i) { return list[i]; };
    return withDescendants(list.Count(), nodeAt, list.TestFlag(NT_INCLUDE));
}

} // namespace Tamrix::Utils
