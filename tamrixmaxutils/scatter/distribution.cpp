#include "distribution.h"

#include "tamrixmaxshared/conversions.h"

#include <host/mesh.h>
#include <host/node.h>

#include <cmath>

namespace Tamrix {

namespace {

/// Below this a coordinate difference, a determinant or a tangent component counts as none.
constexpr float EPSILON = 1e-6f;

/// The coordinate of a point along one axis of the box, 0 to 1; 0 on an axis along which the box has no extent.
float planarCoordinate(const float value, const float low, const float high) {
    const float extent = high - low;
    return extent > 0.f ? (value - low) / extent : 0.f;
}

bool usable(const Dir& direction) {
    return std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z) &&
           lengthSquared(direction) >= 1e-16f;
}

bool degenerate(const Dir& tangent) {
    return std::abs(tangent.x) <= EPSILON && std::abs(tangent.y) <= EPSILON && std::abs(tangent.z) <= EPSILON;
}

/// The direction of increasing V on the face, from the mapping of the reference channel when it has one.
Dir increasingV(const Pos (&p)[3], const Dir (&normals)[3], const Scatter::UvwEntry* reference) {
    const Dir e1 = p[1] - p[0];
    const Dir e2 = p[2] - p[0];
    if (reference) {
        const Pos(&uv)[3] = reference->corners;
        const float du1 = uv[1].x - uv[0].x;
        const float dv1 = uv[1].y - uv[0].y;
        const float du2 = uv[2].x - uv[0].x;
        const float dv2 = uv[2].y - uv[0].y;
        const float det = dv1 * du2 - dv2 * du1;
        Dir d;
        if (std::abs(det) > EPSILON) {
            d = normalize((e1 * du2 - e2 * du1) / det);
        } else {
            const Dir e3 = p[2] - p[1];
            const float du3 = uv[2].x - uv[1].x;
            const float dv3 = uv[2].y - uv[1].y;
            d = normalize((e3 * du1 - e1 * du3) / (dv3 * du1 - du3 * dv1));
        }
        if (usable(d)) {
            return d;
        }
    }
    const Dir fromEdges = normalize(e1 + e2);
    if (usable(fromEdges)) {
        return fromEdges;
    }
    const Dir sum = normals[0] + normals[1] + normals[2];
    return std::abs(sum.x) >= std::abs(sum.z) ? Dir::UNIT_Z : Dir::UNIT_X;
}

Dir tangentAt(const Dir& direction, const Dir& normal) {
    Dir tangent = cross(direction, normal);
    if (degenerate(tangent)) {
        tangent = cross(Dir::UNIT_Z, normal);
        if (degenerate(tangent)) {
            tangent = cross(Dir::UNIT_X, normal);
        }
    }
    return tangent;
}

/// Runs `visit` (positions, normals, tangents, uvw entries, material id) for every face of the mesh, in order.
template <typename TVisit>
void forEachFace(const Mesh& source, const TVisit& visit) {
    Mesh mesh(source);
    mesh.SpecifyNormals();
    MeshNormalSpec& normals = *mesh.GetSpecifiedNormals();
    normals.CheckNormals();
    const Box3 box = mesh.getBoundingBox();

    const int channelCount = mesh.getNumMaps();
    const auto hasData = [&mesh](const int channel) {
        return mesh.mapSupport(channel) && mesh.getNumMapVerts(channel) > 0 && mesh.mapFaces(channel);
    };
    // The first channel with data gives the direction of V; without one the last channel, planar as all others.
    int reference = -1;
    for (int channel = 0; channel < channelCount && reference < 0; ++channel) {
        reference = hasData(channel) ? channel : -1;
    }
    if (reference < 0) {
        reference = channelCount - 1;
    }

    Scatter::UvwEntry inlineEntries[Scatter::DistributionTriangle::INLINE_UVW_COUNT];
    std::vector<Scatter::UvwEntry> moreEntries;
    Scatter::UvwEntry* const entries = channelCount <= Scatter::DistributionTriangle::INLINE_UVW_COUNT
                                           ? inlineEntries
                                           : (moreEntries.resize(std::size_t(channelCount)), moreEntries.data());
    for (int face = 0; face < mesh.getNumFaces(); ++face) {
        const Face& corners = mesh.faces[std::size_t(face)];
        Pos p[3];
        Dir n[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = toPos(mesh.verts[corners.v[k]]);
            n[k] = toDir(normals.GetNormal(face, k));
        }
        for (int channel = 0; channel < channelCount; ++channel) {
            for (int k = 0; k < 3; ++k) {
                if (hasData(channel)) {
                    entries[channel].corners[k] = toPos(mesh.mapVerts(channel)[mesh.mapFaces(channel)[face].t[k]]);
                } else {
                    entries[channel].corners[k] = Pos(planarCoordinate(p[k].x, box.pmin.x, box.pmax.x),
                                                      planarCoordinate(p[k].y, box.pmin.y, box.pmax.y),
                                                      planarCoordinate(p[k].z, box.pmin.z, box.pmax.z));
                }
            }
        }
        const Dir direction = increasingV(p, n, reference >= 0 ? &entries[reference] : nullptr);
        const Dir t[3] = {tangentAt(direction, n[0]), tangentAt(direction, n[1]), tangentAt(direction, n[2])};
        visit(p, n, t, entries, channelCount, corners.getMatID());
    }
}

} // namespace

Stack<Scatter::DistributionTriangle> buildDistributionTriangles(const Mesh& mesh) {
    Stack<Scatter::DistributionTriangle> triangles;
    triangles.reserve(mesh.getNumFaces());
    forEachFace(mesh, [&](const Pos(&p)[3], const Dir(&n)[3], const Dir(&t)[3], const Scatter::UvwEntry* uvws,
                          const int uvwCount, const MtlID materialId) {
        Scatter::DistributionTriangle& triangle = triangles.emplace();
        std::copy_n(p, 3, triangle.positions);
        std::copy_n(n, 3, triangle.normals);
        std::copy_n(t, 3, triangle.tangents);
        triangle.resizeUvws(uvwCount);
        std::copy_n(uvws, uvwCount, triangle.uvws);
        triangle.materialId = materialId;
    });
    return triangles;
}

Stack<Scatter::MorphTriangle> buildMorphTriangles(const Mesh& mesh) {
    Stack<Scatter::MorphTriangle> triangles;
    triangles.reserve(mesh.getNumFaces());
    forEachFace(mesh, [&](const Pos(&p)[3], const Dir(&n)[3], const Dir(&t)[3], const Scatter::UvwEntry*, int, MtlID) {
        Scatter::MorphTriangle& triangle = triangles.emplace();
        std::copy_n(p, 3, triangle.positions);
        std::copy_n(n, 3, triangle.normals);
        std::copy_n(t, 3, triangle.tangents);
    });
    return triangles;
}

PolyShape nodeToPolyShape(INode* const node, const TimeValue t) {
    PolyShape shape;
    if (!node) {
        return shape;
    }
    ::Object* const object = node->EvalWorldState(t).obj;
    if (!object || !object->CanConvertToType(splineShapeClassID)) {
        return shape;
    }
    ::Object* const converted = object->ConvertToType(t, splineShapeClassID);
    if (auto* const shapeObject = dynamic_cast<ShapeObject*>(converted)) {
        shapeObject->MakePolyShape(t, shape, PSHAPE_BUILTIN_STEPS, FALSE);
    }
    if (converted && converted != object) {
        converted->DeleteThis();
    }
    return shape;
}

Stack<Scatter::SplineSegment> splineSegments(const PolyShape& shape, const int line) {
    Stack<Scatter::SplineSegment> segments;
    if (line < 0 || std::size_t(line) >= shape.lines.size()) {
        return segments;
    }
    const PolyLine& polyline = shape.lines[std::size_t(line)];
    const std::vector<Point3>& points = polyline.pts;
    const auto add = [&segments](const Point3& from, const Point3& to) {
        if (std::abs(from.x - to.x) <= EPSILON && std::abs(from.y - to.y) <= EPSILON &&
            std::abs(from.z - to.z) <= EPSILON) {
            return;
        }
        segments.push({toPos(from), toPos(to)});
    };
    for (std::size_t k = 1; k < points.size(); ++k) {
        add(points[k - 1], points[k]);
    }
    if (polyline.IsClosed() && !points.empty()) {
        add(points.back(), points.front());
    }
    return segments;
}

} // namespace Tamrix
