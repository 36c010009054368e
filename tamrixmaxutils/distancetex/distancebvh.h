#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/math/vector.h"

#include <cstdint>

namespace Tamrix {

/// A triangle (o, o + e1, o + e2) in world space; a segment from a to b has e1 = e2 = b - a, and a point no edges.
struct DistancePrimitive {
    Pos origin;
    Dir edge1;
    Dir edge2;

    /// The point of the primitive nearest to `point`.
    Pos closestPoint(const Pos& point) const;
};

/// A bounding-volume hierarchy over primitives that finds the one nearest to a point. Built in parallel, then read by
/// any number of threads at once.
class DistanceBvh {
public:
    struct QueryResult {
        float squaredDistance = 0.f;
        /// -1 for none.
        std::int32_t primitive = -1;
    };

    /// Keeps the storage.
    void clear();

    /// Replaces the hierarchy by one over the whole list, which must not be empty.
    void build(ArrayView<const DistancePrimitive> primitives, int maxLeafSize);

    /// The nearest primitive closer than the square root of `maxSquared`. As soon as one lies within the square root of
    /// `minSquared`, that one is answered at once, and with `minSquared` as its distance.
    QueryResult findNearest(ArrayView<const DistancePrimitive> primitives, const Pos& point, float minSquared,
                            float maxSquared) const;

    bool isEmpty() const { return ordering.isEmpty(); }

private:
    static constexpr std::uint32_t LEAF_BIT = 1u << 31;

    struct Node {
        /// A leaf's first place in the ordering with the leaf bit, or else its first child; the second one follows.
        std::uint32_t word = 0;
        Pos boxMin = Pos(INFINITE_FLOAT);
        Pos boxMax = Pos(-INFINITE_FLOAT);
    };

    struct PrimitiveRef {
        std::uint32_t index = 0;
        Pos boxMin;
        Pos boxMax;
    };

    struct BuildRange {
        std::uint32_t node = 0;
        std::uint32_t first = 0;
        std::uint32_t end = 0;
    };

    class SubtreeNodes;
    class TopNodes;

    struct RefsDeleter {
        void operator()(PrimitiveRef* refs) const;
    };

    /// Of a subtree over that many references, which the sizes alone decide.
    static std::uint32_t countNodes(std::uint32_t size, int maxLeafSize);
    static int getSplitAxis(const Node& node);
    /// Orders the range by box centres along the axis, so far that its middle reference is in its place.
    static void selectMedian(PrimitiveRef* refs, const BuildRange& range, int axis);
    static Node boxOf(const PrimitiveRef* refs, std::uint32_t from, std::uint32_t to);
    /// Makes the node a leaf when the range is no larger than a leaf, and marks the leaf's last reference.
    static bool makeLeafIfSmall(Node& node, PrimitiveRef* refs, const BuildRange& range, int maxLeafSize);
    /// Makes the range a leaf, or gives its node two children and pushes their ranges, the second child's last.
    static void splitSubtreeRange(SubtreeNodes& nodes, PrimitiveRef* refs, const BuildRange& range, int maxLeafSize,
                                  Stack<BuildRange>& pending);

    /// Bits 0 to 30 index the primitive; bit 31 marks the last of a leaf.
    Stack<std::uint32_t> ordering;
    Stack<Node> nodes;
};

} // namespace Tamrix
