#include "tamrixmaxutils/distancetex/distancebvh.h"

#include "tamrixlib/thread/parallelfor.h"
#include "tamrixlib/thread/scheduler.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace Tamrix {

namespace {

/// The float with the bits 0x358637BD.
constexpr float ZERO_TOLERANCE = 1e-6f;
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

template <typename TPush>
void DistanceBvh::split(Stack<Node>& nodes, Stack<PrimitiveRef>& refs, const BuildRange& range, const int maxLeafSize,
                        const TPush& push) {
    const auto [node, first, end] = range;
    if (end - first > std::uint32_t(maxLeafSize)) {
        const Dir extent = nodes[node].boxMax - nodes[node].boxMin;
        const int axis = extent.x > extent.y ? (extent.x > extent.z ? 0 : 2) : (extent.y > extent.z ? 1 : 2);
        const std::uint32_t mid = (first + end) / 2;
        std::nth_element(refs.begin() + first, refs.begin() + mid, refs.begin() + end,
                         [axis](const PrimitiveRef& a, const PrimitiveRef& b) {
                             return a.boxMin[axis] + a.boxMax[axis] < b.boxMin[axis] + b.boxMax[axis];
                         });
        const auto boxOf = [&](const std::uint32_t from, const std::uint32_t to) {
            Node child;
            for (std::uint32_t i = from; i < to; ++i) {
                child.boxMin = min(child.boxMin, refs[i].boxMin);
                child.boxMax = max(child.boxMax, refs[i].boxMax);
            }
            return child;
        };
        const std::uint32_t child = std::uint32_t(nodes.size());
        nodes[node].word = child;
        nodes.push_back(boxOf(first, mid));
        nodes.push_back(boxOf(mid, end));
        push(BuildRange{child, first, mid});
        push(BuildRange{child + 1, mid, end});
        return;
    }
    nodes[node].word = first | LEAF_BIT;
    if (end > first) {
        refs[end - 1].index |= LEAF_BIT;
    }
}

void DistanceBvh::build(const ArrayView<const DistancePrimitive> primitives, const int maxLeafSize) {
    clear();
    nodes.push_back(Node());
    const std::uint32_t count = std::uint32_t(primitives.size());
    Scheduler* const own = Scheduler::getWorkerThreadScheduler();
    Scheduler& scheduler = own ? *own : Scheduler::highPriorityInstance();
    const std::size_t workers = std::size_t(std::max(scheduler.parallelWorkerThreadsCount(), 1));

    // The references and their boxes, in chunks on the workers; the root's box is the union of the chunks' boxes.
    Stack<PrimitiveRef> refs;
    refs.resize(count);
    const std::int64_t chunkCount = std::int64_t(workers);
    std::vector<Node> chunkBoxes(static_cast<std::size_t>(chunkCount));
    parallelFor<std::int64_t>(0, chunkCount, 1, TaskPriority::NORMAL, scheduler, {}, [&](const std::int64_t chunk) {
        const std::uint32_t first = std::uint32_t(std::int64_t(count) * chunk / chunkCount);
        const std::uint32_t end = std::uint32_t(std::int64_t(count) * (chunk + 1) / chunkCount);
        Node& box = chunkBoxes[std::size_t(chunk)];
        for (std::uint32_t i = first; i < end; ++i) {
            const DistancePrimitive& primitive = primitives[i];
            const Pos second = primitive.origin + primitive.edge1;
            const Pos third = primitive.origin + primitive.edge2;
            refs[i] = {i, min(min(primitive.origin, second), third), max(max(primitive.origin, second), third)};
            box.boxMin = min(box.boxMin, refs[i].boxMin);
            box.boxMax = max(box.boxMax, refs[i].boxMax);
        }
    });
    for (const Node& box : chunkBoxes) {
        nodes[0].boxMin = min(nodes[0].boxMin, box.boxMin);
        nodes[0].boxMax = max(nodes[0].boxMax, box.boxMax);
    }
    ordering.resize(count);

    // Split breadth first until there is a subtree for each worker, or the tree is done.
    std::deque<BuildRange> queue{BuildRange{0, 0, count}};
    while (!queue.empty() && queue.size() < workers) {
        const BuildRange range = queue.front();
        queue.pop_front();
        split(nodes, refs, range, maxLeafSize, [&](const BuildRange& child) { queue.push_back(child); });
    }

    if (!queue.empty()) {
        const std::vector<BuildRange> ranges(queue.begin(), queue.end());
        std::vector<Stack<Node>> lists(ranges.size());
        parallelFor<std::int64_t>(
            0, std::int64_t(ranges.size()), 1, TaskPriority::NORMAL, scheduler, {}, [&](const std::int64_t k) {
                const BuildRange& range = ranges[std::size_t(k)];
                Stack<Node>& list = lists[std::size_t(k)];
                list.reserve(std::max<std::int64_t>(range.end - range.first, 1));
                list.push_back(nodes[range.node]);
                Stack<BuildRange> pending{BuildRange{0, range.first, range.end}};
                while (!pending.isEmpty()) {
                    const BuildRange next = pending.back();
                    pending.truncate(pending.size() - 1);
                    split(list, refs, next, maxLeafSize, [&](const BuildRange& child) { pending.push_back(child); });
                }
            });
        // Local node j sits at global c + j - 1, as node 0 takes the place of the range's own node.
        for (std::size_t k = 0; k < ranges.size(); ++k) {
            Stack<Node>& list = lists[k];
            const std::uint32_t offset = std::uint32_t(nodes.size()) - 1;
            for (Node& node : list) {
                if (!(node.word & LEAF_BIT)) {
                    node.word += offset;
                }
            }
            nodes[ranges[k].node] = list[0];
            for (std::int64_t j = 1; j < list.size(); ++j) {
                nodes.push_back(list[j]);
            }
        }
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        ordering[i] = refs[i].index;
    }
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
