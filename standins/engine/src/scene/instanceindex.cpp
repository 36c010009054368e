#include "standins/engine/src/scene/instanceindex.h"

#include "tamrixlib/common/check.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tamrix::Engine {
namespace {

/// The binned build of the surface area heuristic: so many buckets per axis, and the relative costs of a step down
/// the tree and of a test of one instance.
constexpr int BIN_COUNT = 12;
constexpr float TRAVERSAL_COST = 1.f;
constexpr float INTERSECTION_COST = 1.f;
constexpr int MAX_LEAF_SIZE = 4;
/// Deep enough for any tree of at most 2^31 leaves that splits by the heuristic.
constexpr int STACK_SIZE = 64;

float halfArea(const Bbox& box) {
    const Dir size = box.size();
    return size.x * size.y + size.y * size.z + size.z * size.x;
}

/// The slab test; the distances at which the ray enters and leaves, an empty interval for a miss.
bool hitsBox(const Bbox& box, const RTCRay& ray, const std::array<float, 3>& inverse, float& entry) {
    const float origin[] = {ray.org_x, ray.org_y, ray.org_z};
    float near = ray.tnear;
    float far = ray.tfar;
    for (int axis = 0; axis < 3; ++axis) {
        const float first = (box.min[axis] - origin[axis]) * inverse[axis];
        const float second = (box.max[axis] - origin[axis]) * inverse[axis];
        // fmin and fmax pass over the NaN of a ray that runs within a slab's plane.
        near = std::fmax(near, std::fmin(first, second));
        far = std::fmin(far, std::fmax(first, second));
    }
    entry = near;
    return near <= far;
}

} // namespace

void InstanceIndex::clear() {
    entries.clear();
    nodes.clear();
}

void InstanceIndex::build(const Kind kind, const EmbreeDevice& device, const EmbreeBuild& way,
                          const ArrayView<const Placed> placed) {
    clear();
    entries.reserve(placed.size());
    for (const Placed& item : placed) {
        EmbreeScene alone = device.createScene(way);
        rtcAttachGeometry(alone.get(), item.geometry);
        const Bbox box = device.commit(alone);
        entries.push({item.instance, std::move(alone), box});
    }
    if (kind == Kind::BVH && !entries.isEmpty()) {
        nodes.reserve(std::size_t(2 * entries.size()));
        buildNode(0, int(entries.size()));
    }
}

int InstanceIndex::buildNode(const int first, const int last) {
    const int index = int(nodes.size());
    nodes.push_back({});
    Bbox box;
    Bbox centres;
    for (int i = first; i < last; ++i) {
        box.extend(entries[i].box);
        centres.extend(entries[i].box.center());
    }
    nodes[std::size_t(index)].box = box;
    const int count = last - first;
    const auto makeLeaf = [&] {
        nodes[std::size_t(index)].first = first;
        nodes[std::size_t(index)].count = count;
        return index;
    };
    const Dir extent = centres.size();
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
    if (count <= 1 || !(extent[axis] > 0.f)) {
        return makeLeaf();
    }

    const auto binOf = [&](const Entry& entry) {
        const float share = (entry.box.center()[axis] - centres.min[axis]) / extent[axis];
        return std::clamp(int(share * float(BIN_COUNT)), 0, BIN_COUNT - 1);
    };
    std::array<Bbox, BIN_COUNT> binBoxes;
    std::array<int, BIN_COUNT> binCounts = {};
    for (int i = first; i < last; ++i) {
        const int bin = binOf(entries[i]);
        binBoxes[std::size_t(bin)].extend(entries[i].box);
        ++binCounts[std::size_t(bin)];
    }
    // The cost of each split between bins, from both sides.
    std::array<float, BIN_COUNT> leftCosts = {};
    Bbox left;
    int leftCount = 0;
    for (int split = 1; split < BIN_COUNT; ++split) {
        left.extend(binBoxes[std::size_t(split - 1)]);
        leftCount += binCounts[std::size_t(split - 1)];
        leftCosts[std::size_t(split)] = leftCount == 0 ? 0.f : halfArea(left) * float(leftCount);
    }
    float bestCost = INFINITY;
    int bestSplit = 0;
    Bbox right;
    int rightCount = 0;
    for (int split = BIN_COUNT - 1; split >= 1; --split) {
        right.extend(binBoxes[std::size_t(split)]);
        rightCount += binCounts[std::size_t(split)];
        if (rightCount == 0 || rightCount == count) {
            continue;
        }
        const float cost = leftCosts[std::size_t(split)] + halfArea(right) * float(rightCount);
        if (cost < bestCost) {
            bestCost = cost;
            bestSplit = split;
        }
    }
    const float area = halfArea(box);
    const float splitCost = TRAVERSAL_COST + INTERSECTION_COST * bestCost / std::max(area, 1e-30f);
    if (bestSplit == 0 || (count <= MAX_LEAF_SIZE && splitCost >= INTERSECTION_COST * float(count))) {
        return makeLeaf();
    }
    Entry* const begin = entries.data() + first;
    Entry* const middle =
        std::partition(begin, entries.data() + last, [&](const Entry& entry) { return binOf(entry) < bestSplit; });
    const int split = first + int(middle - begin);

    buildNode(first, split);
    const int second = buildNode(split, last);
    nodes[std::size_t(index)].first = second;
    return index;
}

bool InstanceIndex::testEntry(const Entry& entry, RTCRayHit& query, std::int64_t& tests) const {
    ++tests;
    const unsigned before = query.hit.geomID;
    const float nearest = query.ray.tfar;
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    query.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(entry.scene.get(), &context, &query);
    if (query.hit.geomID == RTC_INVALID_GEOMETRY_ID || !(query.ray.tfar < nearest)) {
        query.hit.geomID = before;
        query.ray.tfar = nearest;
        return false;
    }
    return true;
}

const Instance* InstanceIndex::intersect(RTCRayHit& query, std::int64_t& tests) const {
    const Instance* found = nullptr;
    if (nodes.empty()) {
        for (const Entry& entry : entries) {
            if (testEntry(entry, query, tests)) {
                found = entry.instance;
            }
        }
        return found;
    }
    const std::array<float, 3> inverse = {1.f / query.ray.dir_x, 1.f / query.ray.dir_y, 1.f / query.ray.dir_z};
    std::array<int, STACK_SIZE> pending;
    int depth = 0;
    pending[std::size_t(depth++)] = 0;
    while (depth > 0) {
        const Node& node = nodes[std::size_t(pending[std::size_t(--depth)])];
        float entry = 0.f;
        if (!hitsBox(node.box, query.ray, inverse, entry)) {
            continue;
        }
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                if (testEntry(entries[i], query, tests)) {
                    found = entries[i].instance;
                }
            }
            continue;
        }
        const int near = int(&node - nodes.data()) + 1;
        const int far = node.first;
        TAMRIX_CHECK(depth + 2 <= STACK_SIZE);
        pending[std::size_t(depth++)] = far;
        pending[std::size_t(depth++)] = near;
    }
    return found;
}

} // namespace Tamrix::Engine
