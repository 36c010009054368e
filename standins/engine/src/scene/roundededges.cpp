#include <engine/primitives.h>
#include <engine/roundededges.h>
#include <engine/shadecontext.h>

#include <algorithm>
#include <cmath>

namespace Tamrix {

namespace {

constexpr float TINY = 1e-12f;
constexpr int MAX_VISITED_EDGES = 500;
constexpr int MAX_QUEUED_TRIANGLES = 500;
constexpr int MAX_PROCESSED_TRIANGLES = 1000;

/// Zero stays zero.
Dir safeNormalize(const Dir& vector) {
    const float size = length(vector);
    const float largest = std::max({std::abs(vector.x), std::abs(vector.y), std::abs(vector.z)});
    return size > 0.f && largest < 1e18f * size ? vector * (1.f / size) : vector;
}

Dir normalizeOrZero(const Dir& vector) {
    const float size = length(vector);
    return size < TINY ? Dir::ZERO : vector * (1.f / size);
}

} // namespace

StaticMeshInfo::StaticMeshInfo(const IGeometryGroup& group, RoundedEdgeTable table)
    : group(group), handedTable(true), table(std::move(table)) {}

void StaticMeshInfo::readTriangles() const {
    for (const TriangleData& data : group.getTriangles()) {
        Triangle triangle{};
        for (int k = 0; k < 3; ++k) {
            triangle.vertices[k] = data.vertices[k];
            triangle.normals[k] = data.normals[k];
            // The group numbers an edge by the corner opposite it.
            triangle.edgeVisible[k] = data.edgeVisible[(k + 2) % 3];
        }
        triangles.push_back(triangle);
    }
}

void StaticMeshInfo::build() const {
    readTriangles();
    if (handedTable) {
        return;
    }
    std::vector<Edge>& edges = table.edges;
    table.triangleEdges.assign(triangles.size() * 3, -1);
    buildEdges();
    table.smoothEdges.assign(edges.size(), false);
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const Edge& edge = edges[e];
        if (edge.triangleCount < 2 || edge.vertices[0] == edge.vertices[1]) {
            continue;
        }
        table.smoothEdges[e] =
            !triangles[std::size_t(edge.triangles[0])].edgeVisible[edge.positions[0]] || isSmooth(edge);
    }
}

const RoundedEdgeTable& StaticMeshInfo::getEdgeTable() const {
    std::call_once(built, [this] { build(); });
    return table;
}

void StaticMeshInfo::buildEdges() const {
    std::vector<Edge>& edges = table.edges;
    std::vector<std::int32_t>& triangleEdges = table.triangleEdges;
    const int vertexCount = int(group.getPositions(0).size());
    // A list of edge records per smaller vertex.
    std::vector<std::int32_t> heads(std::size_t(vertexCount), -1);
    std::vector<std::int32_t> next;
    std::vector<std::int32_t> markers(std::size_t(vertexCount), -1);
    for (int t = int(triangles.size()) - 1; t >= 0; --t) {
        const Triangle& triangle = triangles[std::size_t(t)];
        for (int k = 0; k < 3; ++k) {
            const int from = triangle.vertices[k];
            const int to = triangle.vertices[(k + 1) % 3];
            const int opposite = triangle.vertices[(k + 2) % 3];
            const int low = std::min(from, to);
            const int high = std::max(from, to);
            int found = -1;
            for (int node = heads[std::size_t(low)]; node >= 0; node = next[std::size_t(node)]) {
                const Edge& edge = edges[std::size_t(node)];
                if (std::max(edge.vertices[0], edge.vertices[1]) == high && edge.triangleCount < 2) {
                    found = node;
                    break;
                }
            }
            if (found >= 0) {
                Edge& edge = edges[std::size_t(found)];
                edge.triangles[1] = t;
                edge.positions[1] = k;
                edge.opposite[1] = opposite;
                edge.triangleCount = 2;
            } else {
                Edge edge;
                edge.vertices[0] = from;
                edge.vertices[1] = to;
                edge.triangles[0] = t;
                edge.positions[0] = k;
                edge.opposite[0] = opposite;
                edge.triangleCount = 1;
                found = int(edges.size());
                edges.push_back(edge);
                next.push_back(heads[std::size_t(low)]);
                heads[std::size_t(low)] = found;
            }
            triangleEdges[std::size_t(3 * t + k)] = found;
            if (from == to) {
                markers[std::size_t(opposite)] = from;
            }
        }
    }
    for (int j = vertexCount - 1; j >= 0; --j) {
        if (markers[std::size_t(j)] < 0) {
            continue;
        }
        for (int node = heads[std::size_t(j)]; node >= 0; node = next[std::size_t(node)]) {
            Edge& edge = edges[std::size_t(node)];
            if (edge.vertices[0] == j && edge.vertices[1] == j && edge.triangleCount < 2) {
                edge.opposite[1] = markers[std::size_t(j)];
                ++edge.triangleCount;
                break;
            }
        }
    }
}

Dir StaticMeshInfo::getCornerNormal(const int triangle, const int vertex) const {
    const Triangle& entry = triangles[std::size_t(triangle)];
    const Stack<Pos>& positions = group.getPositions(0);
    const Stack<EncodedNormal>& normals = group.getNormals(0);
    for (int k = 0; k < 3; ++k) {
        if (entry.vertices[k] == vertex && entry.normals[k] >= 0 && entry.normals[k] < int(normals.size())) {
            return safeNormalize(normals[std::size_t(entry.normals[k])].decode());
        }
    }
    const Pos& p0 = positions[std::size_t(entry.vertices[0])];
    return safeNormalize(
        cross(positions[std::size_t(entry.vertices[1])] - p0, positions[std::size_t(entry.vertices[2])] - p0));
}

bool StaticMeshInfo::isSmooth(const Edge& edge) const {
    const Dir first = getCornerNormal(edge.triangles[0], edge.vertices[0]);
    const Dir second = getCornerNormal(edge.triangles[1], edge.vertices[0]);
    return std::abs(dot(first, second) - 1.f) < 1e-4f;
}

Dir StaticMeshInfo::getRoundedNormal(const int triangle, const Dir& weights, const float radius) const {
    std::call_once(built, [this] { build(); });
    const std::vector<Edge>& edges = table.edges;
    const std::vector<std::int32_t>& triangleEdges = table.triangleEdges;
    const std::vector<bool>& smoothEdges = table.smoothEdges;
    if (triangle < 0 || std::size_t(triangle) >= triangles.size()) {
        return Dir::ZERO;
    }
    const Stack<Pos>& positions = group.getPositions(0);
    const auto positionOf = [&](const int vertex) { return positions[std::size_t(vertex)]; };
    const Triangle& hit = triangles[std::size_t(triangle)];
    const Pos point = Pos(Dir(positionOf(hit.vertices[0])) * weights.x + Dir(positionOf(hit.vertices[1])) * weights.y +
                          Dir(positionOf(hit.vertices[2])) * weights.z);
    const Dir normal = normalizeOrZero(getCornerNormal(triangle, hit.vertices[0]) * weights.x +
                                       getCornerNormal(triangle, hit.vertices[1]) * weights.y +
                                       getCornerNormal(triangle, hit.vertices[2]) * weights.z);
    const float inverseRadius = radius > 0.f ? 1.f / radius : 0.f;
    const float radiusSquared = radius * radius;

    Dir sum;
    float weightSum = 0.f;
    int contributions = 0;
    std::int32_t visited[MAX_VISITED_EDGES];
    int visitedCount = 0;
    std::int32_t queue[MAX_QUEUED_TRIANGLES];
    int queued = 1;
    queue[0] = triangle;
    for (int processed = 0; processed < queued && processed < MAX_PROCESSED_TRIANGLES; ++processed) {
        const int current = queue[processed];
        std::int32_t reached[3];
        int reachedCount = 0;
        for (int k = 0; k < 3; ++k) {
            const int e = triangleEdges[std::size_t(3 * current + k)];
            const Edge& edge = edges[std::size_t(e)];
            const Pos v0 = positionOf(edge.vertices[0]);
            const Dir c = positionOf(edge.vertices[1]) - v0;
            const float lengthSquared = Tamrix::lengthSquared(c);
            const float along = lengthSquared < TINY ? 0.5f : dot(point - v0, c) / lengthSquared;
            const float g = std::clamp(along, 0.f, 1.f);
            const float distanceSquared = Tamrix::lengthSquared(v0 + c * g - point);
            if (distanceSquared > radiusSquared ||
                std::find(visited, visited + visitedCount, e) != visited + visitedCount) {
                continue;
            }
            if (visitedCount == MAX_VISITED_EDGES) {
                break;
            }
            visited[visitedCount++] = e;
            reached[reachedCount++] = e;
            if (smoothEdges[std::size_t(e)] || edge.triangleCount < 2 || edge.vertices[0] == edge.vertices[1] ||
                edge.triangles[1] < 0 || lengthSquared < TINY) {
                continue;
            }
            const float distance = std::sqrt(distanceSquared);
            if (distance > radius) {
                continue;
            }
            const auto sideNormal = [&](const int side) {
                const Dir start = getCornerNormal(edge.triangles[side], edge.vertices[0]);
                const Dir end = getCornerNormal(edge.triangles[side], edge.vertices[1]);
                return std::abs(dot(start, end) - 1.f) < 0.001f ? start : normalizeOrZero(start * (1.f - g) + end * g);
            };
            const float w = 1.f - distance * inverseRadius;
            const float lineDistance = length(v0 + c * along - point);
            const float f = 1.f - lineDistance * inverseRadius;
            const Dir bisector = safeNormalize(sideNormal(0) + sideNormal(1));
            const Dir q = bisector * f + normal * (1.f - f);
            const float qLength = length(q);
            const Dir contribution = qLength < TINY ? -normal : q * (1.f / qLength) - normal;
            const float weight = w * w * w * w;
            sum = sum + contribution * weight;
            weightSum += weight;
            ++contributions;
        }
        for (int i = 0; i < reachedCount; ++i) {
            const Edge& edge = edges[std::size_t(reached[i])];
            if (edge.triangleCount == 2 && edge.triangles[1] >= 0 && queued < MAX_QUEUED_TRIANGLES) {
                queue[queued++] = edge.triangles[0] == current ? edge.triangles[1] : edge.triangles[0];
            }
        }
    }
    if (contributions > 0 && weightSum >= TINY) {
        return normalizeOrZero(sum * (1.f / weightSum) + normal);
    }
    return normal;
}

Dir evalFastRounding(const IShadeContext& context, const Dir& normal, const float radius) {
    const IGeometryGroup* const group = context.getGeometryGroup();
    const IGeometryGroupCustomData* const data = group ? group->getCustomData() : nullptr;
    const auto* const rounded = dynamic_cast<const RoundedEdgesData*>(data);
    if (!rounded) {
        return Dir::ZERO;
    }
    // The mesh is searched in its own space, where the radius is as much smaller as the instance is scaled up.
    const Matrix33 linear = context.getObjectTransform().getLinear();
    const float scale = (length(linear[0]) + length(linear[1]) + length(linear[2])) * (1.f / 3.f);
    Dir local = rounded->getInfo().getRoundedNormal(context.getPrimitiveIndex(), context.getBarycentricCoords(),
                                                    radius / scale);
    if (context.isBacksideHit()) {
        local = -local;
    }
    return normalizeOrZero(linear.inverse().transposed() * local) - normal;
}

} // namespace Tamrix
