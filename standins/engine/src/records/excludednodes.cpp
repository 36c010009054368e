#include <engine/excludednodes.h>

#include <algorithm>
#include <functional>

namespace Tamrix {

ExcludedNodes::ExcludedNodes(Stack<INode*> listed, const bool includeMode)
    : nodes(std::move(listed)), includeMode(includeMode) {
    std::sort(nodes.begin(), nodes.end(), std::less<const INode*>());
    nodes.truncate(int(std::unique(nodes.begin(), nodes.end()) - nodes.begin()));
}

bool ExcludedNodes::isListed(const INode* node) const {
    return std::binary_search(nodes.begin(), nodes.end(), node, std::less<const INode*>());
}

} // namespace Tamrix
