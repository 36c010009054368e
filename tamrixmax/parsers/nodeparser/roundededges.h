#pragma once

#include "tamrixmaxshared/contract/roundedgestex.h"

#include <engine/geometry.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace Tamrix {

/// Which edges of a mesh are hard, and the triangles on both sides of each, built on the first query. Queries come
/// from all render threads at once.
class StaticMeshInfo final : public IRoundedEdgesQuery {
public:
    explicit StaticMeshInfo(const IGeometryGroup& group) : group(group) {}

    Dir getRoundedNormal(int triangle, const Dir& weights, float radius) const override;

private:
    struct Triangle {
        std::int32_t vertices[3];
        /// Of the edge from corner k to corner k + 1.
        bool edgeVisible[3];
        std::int32_t normals[3];
    };

    struct Edge {
        std::int32_t vertices[2];
        std::int32_t triangles[2] = {-1, -1};
        std::int32_t positions[2] = {-1, -1};
        std::int32_t opposite[2] = {-1, -1};
        std::int32_t triangleCount = 0;
    };

    void build() const;
    void buildEdges() const;
    bool isSmooth(const Edge& edge) const;
    /// Of the triangle at one of its vertices, of unit length; the face's own normal where the mesh has none.
    Dir getCornerNormal(int triangle, int vertex) const;

    const IGeometryGroup& group;
    mutable std::once_flag built;
    mutable std::vector<Triangle> triangles;
    mutable std::vector<Edge> edges;
    /// Three per triangle: the edge from corner k to corner k + 1.
    mutable std::vector<std::int32_t> triangleEdges;
    mutable std::vector<bool> smoothEdges;
};

/// The custom data of a converted mesh's group.
class RoundedEdgesData final : public IGeometryGroupCustomData {
public:
    explicit RoundedEdgesData(const IGeometryGroup& group) : info(group) {}

    std::intptr_t answerQuery() const override {
        return reinterpret_cast<std::intptr_t>(static_cast<const IRoundedEdgesQuery*>(&info));
    }

private:
    StaticMeshInfo info;
};

} // namespace Tamrix
