#include "tamrixmaxutils/distancetex/distancebvh.h"

#include "tamrixlib/common/memory.h"
#include "tamrixlib/thread/parallelfor.h"
#include "tamrixlib/thread/scheduler.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

namespace Tamrix {

namespace {

/// About 1e-6: what a lane of a vector that counts as zero may hold at most.
constexpr float ZERO_TOLERANCE = std::bit_cast<float>(0x358637BDu);
constexpr int TRAVERSAL_STACK_SIZE = 300;

bool isZero(const Dir& vector) {
    return std::abs(vector.x) <= ZERO_TOLERANCE && std::abs(vector.y) <= ZERO_TOLERANCE &&
           std::abs(vector.z) <= ZERO_TOLERANCE && std::abs(vector.w) <= ZERO_TOLERANCE;
}

Pos onSegment(const Pos& origin, const Dir& edge, const Pos& point) {
    const float t = std::max(std::min(dot(edge, point - origin) / dot(edge, edge), 1.f), 0.f);
    return origin + edge * t;
}

/// By the Voronoi regions of the triangle, as Ericson's Real-Time Collision Detection, section 5.1.5, has it.
Pos onTriangle(const Pos& a, const Dir& ab, const Dir& ac, const Pos& p) {
    const Dir ap = p - a;
    const float d1 = dot(ab, ap);
    const float d2 = dot(ac, ap);
    if (d1 <= 0.f && d2 <= 0.f) {
        return a;
    }
    const Dir bp = ap - ab;
    const float d3 = dot(ab, bp);
    const float d4 = dot(ac, bp);
    if (d3 >= 0.f && d4 <= d3) {
        return a + ab;
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) {
        return a + ab * (d1 / (d1 - d3));
    }
    const Dir cp = ap - ac;
    const float d5 = dot(ab, cp);
    const float d6 = dot(ac, cp);
    if (d6 >= 0.f && d5 <= d6) {
        return a + ac;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.f && d4 - d3 >= 0.f && d5 - d6 >= 0.f) {
        return a + ab + (ac - ab) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    const float k = 1.f / (va + vb + vc);
    return a + ab * (vb * k) + ac * (vc * k);
}

float squaredDistanceToBox(const Pos& point, const Pos& boxMin, const Pos& boxMax) {
    const Dir outside = max(max(boxMin - point, point - boxMax), Dir::ZERO);
    return lengthSquared(outside);
}

} // namespace

Pos DistancePrimitive::closestPoint(const Pos& point) const {
    const bool noFirst = isZero(edge1);
    const bool noSecond = isZero(edge2);
    if (noFirst && noSecond) {
        return origin;
    }
    if (noFirst || isZero(edge1 - edge2)) {
        return onSegment(origin, edge2, point);
    }
    if (noSecond) {
        return onSegment(origin, edge1, point);
    }
    return onTriangle(origin, edge1, edge2, point);
}

void DistanceBvh::clear() {
    ordering.truncate(0);
    nodes.truncate(0);
}

/// A subtree's nodes in the global array: local node 0 is its placeholder there, and local node j >= 1 sits at
/// `first + j - 1`, so that building it needs no list of its own and no merge afterwards.
class DistanceBvh::SubtreeNodes {
public:
    SubtreeNodes(Node& root, Node* const first, const std::uint32_t offset)
        : root(root), first(first), offset(offset) {}

    Node& operator[](const std::uint32_t local) { return local == 0 ? root : first[local - 1]; }
    std::uint32_t size() const { return count; }

    /// Children are numbered as the global array will have them.
    std::uint32_t globalIndexOf(const std::uint32_t local) const { return local + offset; }

    void push_back(const Node& node) { first[count++ - 1] = node; }

private:
    Node& root;
    Node* first;
    std::uint32_t offset;
    std::uint32_t count = 1;
};

/// The nodes that the top-level phase made: children go to the places that were set out for them.
class DistanceBvh::TopNodes {
public:
    explicit TopNodes(Node* const nodes) : nodes(nodes) {}

    Node& operator[](const std::uint32_t index) { return nodes[index]; }
    std::uint32_t globalIndexOf(const std::uint32_t index) const { return index; }

private:
    Node* nodes;
};

void DistanceBvh::RefsDeleter::operator()(PrimitiveRef* const refs) const {
    tamrixFree(refs);
}

std::uint32_t DistanceBvh::countNodes(const std::uint32_t size, const int maxLeafSize) {
    if (size <= std::uint32_t(maxLeafSize)) {
        return 1;
    }
    if (maxLeafSize == 1) {
        return 2 * size - 1;
    }
    return 1 + countNodes(size / 2, maxLeafSize) + countNodes(size - size / 2, maxLeafSize);
}

void DistanceBvh::selectMedian(PrimitiveRef* const refs, const BuildRange& range, const int axis) {
    std::nth_element(refs + range.first, refs + (range.first + range.end) / 2, refs + range.end,
                     [axis](const PrimitiveRef& a, const PrimitiveRef& b) {
                         return a.boxMin[axis] + a.boxMax[axis] < b.boxMin[axis] + b.boxMax[axis];
                     });
}

int DistanceBvh::getSplitAxis(const Node& node) {
    const Dir extent = node.boxMax - node.boxMin;
    return extent.x > extent.y ? (extent.x > extent.z ? 0 : 2) : (extent.y > extent.z ? 1 : 2);
}

DistanceBvh::Node DistanceBvh::boxOf(const PrimitiveRef* const refs, const std::uint32_t from, const std::uint32_t to) {
    Node box;
    for (std::uint32_t i = from; i < to; ++i) {
        box.boxMin = min(box.boxMin, refs[i].boxMin);
        box.boxMax = max(box.boxMax, refs[i].boxMax);
    }
    return box;
}

bool DistanceBvh::makeLeafIfSmall(Node& node, PrimitiveRef* const refs, const BuildRange& range,
                                  const int maxLeafSize) {
    if (range.end - range.first > std::uint32_t(maxLeafSize)) {
        return false;
    }
    node.word = range.first | LEAF_BIT;
    if (range.end > range.first) {
        refs[range.end - 1].index |= LEAF_BIT;
    }
    return true;
}

void DistanceBvh::splitSubtreeRange(SubtreeNodes& nodes, PrimitiveRef* const refs, const BuildRange& range,
                                    const int maxLeafSize, Stack<BuildRange>& pending) {
    if (makeLeafIfSmall(nodes[range.node], refs, range, maxLeafSize)) {
        return;
    }
    selectMedian(refs, range, getSplitAxis(nodes[range.node]));
    const std::uint32_t mid = (range.first + range.end) / 2;
    const std::uint32_t child = nodes.size();
    nodes[range.node].word = nodes.globalIndexOf(child);
    nodes.push_back(boxOf(refs, range.first, mid));
    nodes.push_back(boxOf(refs, mid, range.end));
    pending.push(BuildRange{child, range.first, mid});
    pending.push(BuildRange{child + 1, mid, range.end});
}

void DistanceBvh::build(const ArrayView<const DistancePrimitive> primitives, const int maxLeafSize) {
    clear();
    const std::uint32_t count = std::uint32_t(primitives.size());
    Scheduler* const own = Scheduler::getWorkerThreadScheduler();
    Scheduler& scheduler = own ? *own : Scheduler::highPriorityInstance();
    const std::uint32_t workers = std::uint32_t(std::max(scheduler.parallelWorkerThreadsCount(), 1));
    const auto inParallel = [&scheduler](const std::int64_t tasks, const auto& body) {
        parallelFor<std::int64_t>(0, tasks, 1, TaskPriority::NORMAL, scheduler, {}, body);
    };
    const auto chunkOf = [count, workers](const std::int64_t chunk) {
        return std::pair(std::uint32_t(std::int64_t(count) * chunk / workers),
                         std::uint32_t(std::int64_t(count) * (chunk + 1) / workers));
    };

    // The references and their boxes, in chunks on the workers, which also take the first touch of the memory; the
    // root's box is the union of the chunks' boxes.
    const std::unique_ptr<PrimitiveRef[], RefsDeleter> refStorage(
        static_cast<PrimitiveRef*>(tamrixMalloc(std::uint64_t(count) * sizeof(PrimitiveRef), alignof(PrimitiveRef))));
    PrimitiveRef* const refs = refStorage.get();
    std::vector<Node> chunkBoxes(workers);
    inParallel(workers, [&](const std::int64_t chunk) {
        const auto [first, end] = chunkOf(chunk);
        Node& box = chunkBoxes[std::size_t(chunk)];
        for (std::uint32_t i = first; i < end; ++i) {
            const DistancePrimitive& primitive = primitives[i];
            const Pos second = primitive.origin + primitive.edge1;
            const Pos third = primitive.origin + primitive.edge2;
            new (&refs[i])
                PrimitiveRef{i, min(min(primitive.origin, second), third), max(max(primitive.origin, second), third)};
            box.boxMin = min(box.boxMin, refs[i].boxMin);
            box.boxMax = max(box.boxMax, refs[i].boxMax);
        }
    });
    nodes.resize(countNodes(count, maxLeafSize));
    Node& root = nodes[0];
    root = Node();
    for (const Node& box : chunkBoxes) {
        root.boxMin = min(root.boxMin, box.boxMin);
        root.boxMax = max(root.boxMax, box.boxMax);
    }
    ordering.resize(count);

    // Split breadth first until there is a subtree for each worker, or the tree is done. Which ranges are split, and
    // the numbers of their children, follow from the sizes alone; the splits of one depth then run side by side.
    struct TopSplit {
        BuildRange range;
        std::uint32_t child;
        int depth;
    };
    std::vector<TopSplit> splits;
    std::deque<std::pair<BuildRange, int>> queue{{BuildRange{0, 0, count}, 0}};
    std::uint32_t topCount = 1;
    while (!queue.empty() && queue.size() < workers) {
        const auto [range, depth] = queue.front();
        queue.pop_front();
        if (range.end - range.first <= std::uint32_t(maxLeafSize)) {
            splits.push_back({range, 0, depth});
            continue;
        }
        const std::uint32_t mid = (range.first + range.end) / 2;
        splits.push_back({range, topCount, depth});
        queue.push_back({BuildRange{topCount, range.first, mid}, depth + 1});
        queue.push_back({BuildRange{topCount + 1, mid, range.end}, depth + 1});
        topCount += 2;
    }
    TopNodes top(nodes.data());
    for (std::size_t level = 0; level < splits.size();) {
        std::size_t levelEnd = level;
        while (levelEnd < splits.size() && splits[levelEnd].depth == splits[level].depth) {
            ++levelEnd;
        }
        // A level of one split is the root's: its boxes are the larger work, and are summed in chunks.
        const bool isAlone = levelEnd - level == 1;
        inParallel(std::int64_t(levelEnd - level), [&](const std::int64_t k) {
            const auto& [range, child, depth] = splits[level + std::size_t(k)];
            Node& node = top[range.node];
            if (makeLeafIfSmall(node, refs, range, maxLeafSize)) {
                return;
            }
            selectMedian(refs, range, getSplitAxis(node));
            const std::uint32_t mid = (range.first + range.end) / 2;
            node.word = child;
            if (!isAlone) {
                top[child] = boxOf(refs, range.first, mid);
                top[child + 1] = boxOf(refs, mid, range.end);
                return;
            }
            std::vector<Node> halves(std::size_t(workers) * 2);
            inParallel(workers, [&](const std::int64_t chunk) {
                const std::uint32_t size = range.end - range.first;
                const std::uint32_t first = range.first + std::uint32_t(std::int64_t(size) * chunk / workers);
                const std::uint32_t end = range.first + std::uint32_t(std::int64_t(size) * (chunk + 1) / workers);
                halves[std::size_t(chunk) * 2] = boxOf(refs, first, std::max(first, std::min(end, mid)));
                halves[std::size_t(chunk) * 2 + 1] = boxOf(refs, std::min(end, std::max(first, mid)), end);
            });
            top[child] = top[child + 1] = Node();
            for (std::size_t i = 0; i < halves.size(); ++i) {
                Node& half = top[child + std::uint32_t(i % 2)];
                half.boxMin = min(half.boxMin, halves[i].boxMin);
                half.boxMax = max(half.boxMax, halves[i].boxMax);
            }
        });
        level = levelEnd;
    }

    // One subtree per worker, depth first, each in the places of the global array that follow those before it.
    if (!queue.empty()) {
        std::vector<std::uint32_t> offsets(queue.size());
        std::uint32_t next = topCount;
        for (std::size_t k = 0; k < queue.size(); ++k) {
            offsets[k] = next;
            next += countNodes(queue[k].first.end - queue[k].first.first, maxLeafSize) - 1;
        }
        inParallel(std::int64_t(queue.size()), [&](const std::int64_t k) {
            const BuildRange& range = queue[std::size_t(k)].first;
            SubtreeNodes subtree(nodes[range.node], nodes.data() + offsets[std::size_t(k)],
                                 offsets[std::size_t(k)] - 1);
            Stack<BuildRange> pending{BuildRange{0, range.first, range.end}};
            while (!pending.isEmpty()) {
                splitSubtreeRange(subtree, refs, pending.pop(), maxLeafSize, pending);
            }
        });
    }
    inParallel(workers, [&](const std::int64_t chunk) {
        const auto [first, end] = chunkOf(chunk);
        for (std::uint32_t i = first; i < end; ++i) {
            ordering[i] = refs[i].index;
        }
    });
}

DistanceBvh::QueryResult DistanceBvh::findNearest(const ArrayView<const DistancePrimitive> primitives, const Pos& point,
                                                  const float minSquared, const float maxSquared) const {
    if (ordering.isEmpty()) {
        return {maxSquared, -1};
    }
    struct Entry {
        std::uint32_t word;
        float squaredDistance;
    };
    float best = maxSquared;
    std::int32_t bestIndex = -1;
    Entry stack[TRAVERSAL_STACK_SIZE];
    int depth = 0;
    Entry current{nodes[0].word, 0.f};
    while (true) {
        if (current.squaredDistance < best) {
            if (!(current.word & LEAF_BIT)) {
                const std::uint32_t child = current.word;
                const Entry first{nodes[child].word,
                                  squaredDistanceToBox(point, nodes[child].boxMin, nodes[child].boxMax)};
                const Entry second{nodes[child + 1].word,
                                   squaredDistanceToBox(point, nodes[child + 1].boxMin, nodes[child + 1].boxMax)};
                const bool secondFirst = first.squaredDistance >= second.squaredDistance;
                current = secondFirst ? second : first;
                if (depth < TRAVERSAL_STACK_SIZE) {
                    stack[depth++] = secondFirst ? first : second;
                }
                continue;
            }
            for (std::uint32_t position = current.word & ~LEAF_BIT;; ++position) {
                const std::uint32_t entry = ordering[position];
                const std::uint32_t index = entry & ~LEAF_BIT;
                const float squared = lengthSquared(point - primitives[index].closestPoint(point));
                if (squared < best) {
                    best = squared;
                    bestIndex = std::int32_t(index);
                    if (squared <= minSquared) {
                        return {minSquared, bestIndex};
                    }
                }
                if (entry & LEAF_BIT) {
                    break;
                }
            }
        }
        if (depth == 0) {
            return {best, bestIndex};
        }
        current = stack[--depth];
    }
}

} // namespace Tamrix
