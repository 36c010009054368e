#include "standins/engine/src/scene/meshelements.h"

#include <numeric>
#include <unordered_map>

namespace Tamrix::Engine {

namespace {

/// Union-find, in which a set goes by its lowest triangle.
Stack<int> label(const ArrayView<const TriangleData> triangles) {
    Stack<int> parents(static_cast<int>(triangles.size()));
    std::iota(parents.begin(), parents.end(), 0);
    const auto findRoot = [&parents](int triangle) {
        while (parents[triangle] != triangle) {
            triangle = parents[triangle] = parents[parents[triangle]];
        }
        return triangle;
    };

    std::unordered_map<int, int> firstUserOfVertex;
    for (int triangle = 0; triangle < parents.size(); ++triangle) {
        for (const int vertex : triangles[triangle].vertices) {
            const int own = findRoot(triangle);
            const int other = findRoot(firstUserOfVertex.try_emplace(vertex, triangle).first->second);
            parents[std::max(own, other)] = std::min(own, other);
        }
    }
    for (int triangle = 0; triangle < parents.size(); ++triangle) {
        parents[triangle] = findRoot(triangle);
    }
    return parents;
}

} // namespace

int MeshElements::find(const ArrayView<const TriangleData> triangles, const int triangle) {
    if (labelledCount != triangles.size()) {
        const std::scoped_lock lock(mutex);
        if (labelledCount != triangles.size()) {
            firstTriangles = label(triangles);
            labelledCount = triangles.size();
        }
    }
    return firstTriangles[triangle];
}

} // namespace Tamrix::Engine
