#pragma once

// The fast rounding of edges: which edges of a mesh are hard, and how the normal bends towards them, without rays.

#include "tamrixlib/math/vector.h"

#include <engine/api.h>
#include <engine/geometry.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace Tamrix {

class IShadeContext;

/// The edges of a mesh with the triangles on both sides of each, as the first query builds them and as a scene file
/// carries them.
struct RoundedEdgeTable {
    struct Edge {
        std::int32_t vertices[2] = {-1, -1};
        /// The second side is -1 where the edge has one triangle.
        std::int32_t triangles[2] = {-1, -1};
        /// Of the edge in each triangle, 0 to 2: the edge from corner k to corner k + 1.
        std::int32_t positions[2] = {-1, -1};
        /// Each triangle's vertex across the edge.
        std::int32_t opposite[2] = {-1, -1};
        std::int32_t triangleCount = 0;
    };

    std::vector<Edge> edges;
    /// Three per triangle: the edge from corner k to corner k + 1.
    std::vector<std::int32_t> triangleEdges;
    /// One per edge: whether it is hidden or its two faces share their normal, so that it stays sharp.
    std::vector<bool> smoothEdges;
};

/// Which edges of a mesh are hard, and the triangles on both sides of each, built on the first query unless it is
/// handed a table. Queries come from all render threads at once.
class TAMRIXCORE_API StaticMeshInfo : public Polymorphic {
public:
    explicit StaticMeshInfo(const IGeometryGroup& group) : group(group) {}
    /// Over a table that the caller has checked against the group's triangles and vertices.
    StaticMeshInfo(const IGeometryGroup& group, RoundedEdgeTable table);

    /// The unit normal at the point of the triangle with the corners' weights, bent towards the hard edges within the
    /// radius, in the group's own space; zero where the mesh has no normal.
    virtual Dir getRoundedNormal(int triangle, const Dir& weights, float radius) const;

    /// Built if it is not yet.
    const RoundedEdgeTable& getEdgeTable() const;

private:
    struct Triangle {
        std::int32_t vertices[3];
        /// Of the edge from corner k to corner k + 1.
        bool edgeVisible[3];
        std::int32_t normals[3];
    };
    using Edge = RoundedEdgeTable::Edge;

    void build() const;
    void readTriangles() const;
    void buildEdges() const;
    bool isSmooth(const Edge& edge) const;
    /// Of the triangle at one of its vertices, of unit length; the face's own normal where the mesh has none.
    Dir getCornerNormal(int triangle, int vertex) const;

    const IGeometryGroup& group;
    mutable std::once_flag built;
    mutable bool handedTable = false;
    mutable std::vector<Triangle> triangles;
    mutable RoundedEdgeTable table;
};

/// The custom data of a mesh's group that can round its edges: its query answers the address of its StaticMeshInfo.
class TAMRIXCORE_API RoundedEdgesData final : public IGeometryGroupCustomData {
public:
    explicit RoundedEdgesData(const IGeometryGroup& group) : info(group) {}
    RoundedEdgesData(const IGeometryGroup& group, RoundedEdgeTable table) : info(group, std::move(table)) {}

    std::intptr_t answerQuery() const override { return reinterpret_cast<std::intptr_t>(&info); }

    const StaticMeshInfo& getInfo() const { return info; }

private:
    StaticMeshInfo info;
};

/// What the fast rounding within the radius (in world units) adds to the shading normal at a surface point: nothing
/// where the hit geometry carries no StaticMeshInfo.
TAMRIXCORE_API Dir evalFastRounding(const IShadeContext& context, const Dir& normal, float radius);

} // namespace Tamrix
