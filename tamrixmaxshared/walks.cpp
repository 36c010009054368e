#include "tamrixmaxshared/walks.h"

#include <host/material.h>
#include <host/node.h>

#include <unordered_set>

namespace Tamrix::Utils {
namespace {

template <typename TPredicate>
bool allBelow(const int count, const TPredicate& predicate) {
    for (int i = 0; i < count; ++i) {
        if (!predicate(i)) {
            return false;
        }
    }
    return true;
}

struct MtlWalk {
    const Function<bool(::Mtl*)>& visit;
    std::unordered_set<const ::Mtl*> visited = {};

    bool enter(::Mtl* material) {
        if (!material || !visited.insert(material).second) {
            return true;
        }
        return visit(material) &&
               allBelow(material->NumSubMtls(), [&](const int i) { return enter(material->GetSubMtl(i)); });
    }
};

struct TexmapWalk {
    const Function<bool(Texmap*)>& visit;
    std::unordered_set<const ReferenceTarget*> visited = {};

    bool enter(ReferenceTarget* target) {
        if (!target || !visited.insert(target).second) {
            return true;
        }
        if (IsTex(target) && !visit(static_cast<Texmap*>(target))) {
            return false;
        }
        return enterSlots(*target) && enterReferences(*target);
    }

    bool enterSlots(ReferenceTarget& target) {
        auto* owner = dynamic_cast<ISubMap*>(&target);
        return !owner || allBelow(owner->NumSubTexmaps(), [&](const int i) { return enter(owner->GetSubTexmap(i)); });
    }

    bool enterReferences(ReferenceTarget& target) {
        return allBelow(target.NumRefs(), [&](const int i) {
            ReferenceTarget* reference = target.GetReference(i);
            return !reference || reference->SuperClassID() == BASENODE_CLASS_ID || enter(reference);
        });
    }
};

} // namespace

bool forEachNode(INode* start, const Function<bool(INode*)>& visit, const Flags<NodeWalk> flags) {
    if (!start) {
        return true;
    }
    const auto enterChild = [&](const int i) { return forEachNode(start->GetChildNode(i), visit, flags); };
    const auto enterXRef = [&](const int i) { return forEachNode(start->GetXRefTree(i), visit, flags); };
    // Only a root has XRef scenes: other nodes are not asked, as a walk over a large scene would read a part of every
    // node that is otherwise left alone.
    return visit(start) && allBelow(start->NumberOfChildren(), enterChild) &&
           (!flags.has(NodeWalk::XREF_SCENES) || !start->IsRootNode() ||
            allBelow(start->GetXRefFileCount(), enterXRef));
}

bool forEachMtl(::Mtl* root, const Function<bool(::Mtl*)>& visit) {
    return MtlWalk{visit}.enter(root);
}

bool forEachTexmap(ReferenceTarget* root, const Function<bool(Texmap*)>& visit) {
    return TexmapWalk{visit}.enter(root);
}

} // namespace Tamrix::Utils
