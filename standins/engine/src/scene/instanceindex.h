#pragma once

// The engine's own acceleration structures over the instances of a scene, for when Embree's is not wanted: a plain
// list that every ray tests whole, or a bounding-volume hierarchy built by the surface area heuristic. Embree still
// intersects each instance on its own, so the hits stay those of its structure.

#include "standins/engine/src/scene/embree.h"
#include "tamrixlib/containers/stack.h"

#include <vector>

namespace Tamrix::Engine {

class Instance;

class InstanceIndex {
public:
    enum class Kind { NONE = 0, BVH = 1 };

    /// An instance and the geometry that places it in the scene.
    struct Placed {
        const Instance* instance;
        RTCGeometry geometry;
    };

    /// Replaces what was indexed.
    void build(Kind kind, const EmbreeDevice& device, const EmbreeBuild& way, ArrayView<const Placed> placed);
    /// Lets go of the instances.
    void clear();

    /// Of the hierarchy; 0 for the list.
    int getNodeCount() const { return int(nodes.size()); }

    /// The nearest hit within the query's interval, which it narrows, and its instance; null for none. Counts the
    /// instances that the ray was tested against one by one.
    const Instance* intersect(RTCRayHit& query, std::int64_t& tests) const;

private:
    struct Entry {
        const Instance* instance;
        EmbreeScene scene;
        Bbox box;
    };
    /// A leaf holds `count` entries from `first`; an inner node has its first child next to it and its second at
    /// `first`.
    struct Node {
        Bbox box;
        int first = 0;
        int count = 0;
    };

    int buildNode(int first, int last);
    bool testEntry(const Entry& entry, RTCRayHit& query, std::int64_t& tests) const;

    Stack<Entry> entries;
    std::vector<Node> nodes;
};

} // namespace Tamrix::Engine
