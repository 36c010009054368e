// Box, sphere and plane, each with texture coordinates in channel 1.

#include "standins/host/src/objects/blockobject.h"

#include <host/triobject.h>

#include <array>

namespace HostStandin {
namespace {

constexpr float PI = DegToRad(180.f);
constexpr float MOST_SIZE = 1e30f;
constexpr int MOST_SEGMENTS = 4000;

using Triple = std::array<DWORD, 3>;
using Quad = std::array<DWORD, 4>;

/// Fills the faces of a mesh in order.
class FaceWriter {
public:
    FaceWriter(Mesh& mesh, const int faceCount) : mesh(mesh) { mesh.setNumFaces(faceCount); }

    DWORD smoothingGroup = 1;
    MtlID materialId = 0;

    void triangle(const Triple& verts, const Triple& mapVerts, const DWORD visibleEdges = EDGE_ALL) {
        mesh.faces[count] = {{verts[0], verts[1], verts[2]}, smoothingGroup, visibleEdges};
        mesh.faces[count].setMatID(materialId);
        mesh.mapFaces(1)[count++].setTVerts(mapVerts[0], mapVerts[1], mapVerts[2]);
    }

    void quad(const Quad& v, const Quad& t) {
        triangle({v[0], v[1], v[2]}, {t[0], t[1], t[2]}, EDGE_A | EDGE_B);
        triangle({v[2], v[3], v[0]}, {t[2], t[3], t[0]}, EDGE_A | EDGE_B);
    }

private:
    Mesh& mesh;
    int count = 0;
};

/// A mesh that is built from parameters when it is first needed at a time.
class Primitive : public BlockObject<MeshObject> {
public:
    using BlockObject::BlockObject;

    void FreeCaches() override { meshValidity = NEVER; }
    void SetReference(const int i, const RefTargetHandle target) override {
        BlockObject::SetReference(i, target);
        meshValidity = NEVER;
    }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, const RefMessage message, BOOL) override {
        if (message == REFMSG_CHANGE) {
            meshValidity = NEVER;
        }
        return REF_SUCCEED;
    }

protected:
    virtual void build(TimeValue t, Mesh& mesh) const = 0;

    int segments(const ParamID id, const TimeValue t, const int least) const {
        return std::clamp(block->GetInt(id, t), least, MOST_SEGMENTS);
    }

private:
    Mesh& MeshAt(const TimeValue t) override {
        if (!meshValidity.InInterval(t)) {
            builtMesh = Mesh();
            build(t, builtMesh);
            meshValidity = ObjectValidity(t);
        }
        return builtMesh;
    }

    Mesh builtMesh;
    Interval meshValidity;
};

/// Stands on its pivot, with the width along X and the length along Y.
class Box final : public Primitive {
public:
    enum Param : ParamID { LENGTH, WIDTH, HEIGHT };

    Box();

private:
    void build(const TimeValue t, Mesh& mesh) const override {
        const float x = std::abs(block->GetFloat(WIDTH, t)) / 2.f;
        const float y = std::abs(block->GetFloat(LENGTH, t)) / 2.f;
        const float height = block->GetFloat(HEIGHT, t);
        const Box3 box({-x, -y, std::min(height, 0.f)}, {x, y, std::max(height, 0.f)});
        mesh.setNumVerts(8);
        for (int corner = 0; corner < 8; ++corner) {
            mesh.setVert(corner, box[corner]);
        }
        mesh.setNumTVerts(4);
        std::ranges::copy(std::array<UVVert, 4>{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}, mesh.mapVerts(1));

        // In the order of their material IDs: top, bottom, left, right, front, back.
        constexpr Quad SIDES[] = {{4, 5, 7, 6}, {1, 0, 2, 3}, {2, 0, 4, 6}, {1, 3, 7, 5}, {0, 1, 5, 4}, {3, 2, 6, 7}};
        FaceWriter faces(mesh, 12);
        for (const Quad& side : SIDES) {
            faces.quad(side, {0, 1, 2, 3});
            faces.smoothingGroup <<= 1;
            ++faces.materialId;
        }
    }
};

class Sphere final : public Primitive {
public:
    enum Param : ParamID { RADIUS, SEGMENTS };

    Sphere();

private:
    void build(const TimeValue t, Mesh& mesh) const override {
        const float radius = std::abs(block->GetFloat(RADIUS, t));
        const DWORD columns = segments(SEGMENTS, t, 4);
        const DWORD rows = columns / 2;

        // Each pole is one vertex and the seam is closed; the map has a full grid.
        const auto vertex = [&](const DWORD row, const DWORD column) {
            return row == 0 ? 0 : row == rows ? 1 : 2 + (row - 1) * columns + column % columns;
        };
        const auto mapVertex = [&](const DWORD row, const DWORD column) { return row * (columns + 1) + column; };

        mesh.setNumVerts(int(2 + (rows - 1) * columns));
        mesh.setNumTVerts(int((rows + 1) * (columns + 1)));
        for (DWORD row = 0; row <= rows; ++row) {
            const float v = float(row) / float(rows);
            const float ring = row == 0 || row == rows ? 0.f : radius * std::sin(PI * v);
            for (DWORD column = 0; column <= columns; ++column) {
                const float u = float(column) / float(columns);
                const float azimuth = 2.f * PI * float(column % columns) / float(columns);
                mesh.verts[vertex(row, column)] = {-ring * std::sin(azimuth), ring * std::cos(azimuth),
                                                   -radius * std::cos(PI * v)};
                mesh.mapVerts(1)[mapVertex(row, column)] = {u, v, 0.f};
            }
        }

        FaceWriter faces(mesh, int(2 * columns * (rows - 1)));
        for (DWORD row = 0; row < rows; ++row) {
            for (DWORD column = 0; column < columns; ++column) {
                const auto corners = [&](const auto& at) {
                    return Quad{at(row, column), at(row, column + 1), at(row + 1, column + 1), at(row + 1, column)};
                };
                const Quad v = corners(vertex);
                const Quad m = corners(mapVertex);
                if (row == 0) {
                    faces.triangle({v[0], v[2], v[3]}, {m[0], m[2], m[3]});
                } else if (row + 1 == rows) {
                    faces.triangle({v[0], v[1], v[3]}, {m[0], m[1], m[3]});
                } else {
                    faces.quad(v, m);
                }
            }
        }
    }
};

/// Faces +Z, with the width along X and the length along Y.
class Plane final : public Primitive {
public:
    enum Param : ParamID { LENGTH, WIDTH, LENGTH_SEGMENTS, WIDTH_SEGMENTS };

    Plane();

private:
    void build(const TimeValue t, Mesh& mesh) const override {
        const Point3 size(std::abs(block->GetFloat(WIDTH, t)), std::abs(block->GetFloat(LENGTH, t)), 0.f);
        const int columns = segments(WIDTH_SEGMENTS, t, 1);
        const int rows = segments(LENGTH_SEGMENTS, t, 1);
        const auto vertex = [&](const int row, const int column) { return DWORD(row * (columns + 1) + column); };

        mesh.setNumVerts((rows + 1) * (columns + 1));
        mesh.setNumTVerts(mesh.getNumVerts());
        FaceWriter faces(mesh, 2 * rows * columns);
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) {
                const UVVert uv(float(column) / float(columns), float(row) / float(rows), 0.f);
                mesh.verts[vertex(row, column)] = (uv - Point3(0.5f, 0.5f, 0.f)) * size;
                mesh.mapVerts(1)[vertex(row, column)] = uv;
                if (row < rows && column < columns) {
                    const Quad quad{vertex(row, column), vertex(row, column + 1), vertex(row + 1, column + 1),
                                    vertex(row + 1, column)};
                    faces.quad(quad, quad);
                }
            }
        }
    }
};

ParamRow sizeParam(const ParamID id, const MCHAR* name, const float least = 0.f) {
    return worldParam(id, name, 25.f).range(least, MOST_SIZE).animatable();
}

ParamRow segmentsParam(const ParamID id, const MCHAR* name, const int initial, const int least) {
    return intParam(id, name, initial).range(least, MOST_SEGMENTS).animatable();
}

BuiltInClass<Box> boxClass(GEOMOBJECT_CLASS_ID, {BOXOBJ_CLASS_ID, 0}, u"Box");
const ParamRow BOX_PARAMS[] = {
    sizeParam(Box::LENGTH, u"length"),
    sizeParam(Box::WIDTH, u"width"),
    sizeParam(Box::HEIGHT, u"height", -MOST_SIZE),
};
ParamBlockDesc2 boxBlock({.name = u"BoxParameters", .classDesc = &boxClass}, BOX_PARAMS);

BuiltInClass<Sphere> sphereClass(GEOMOBJECT_CLASS_ID, {SPHERE_CLASS_ID, 0}, u"Sphere");
const ParamRow SPHERE_PARAMS[] = {
    sizeParam(Sphere::RADIUS, u"radius"),
    segmentsParam(Sphere::SEGMENTS, u"segs", 32, 4),
};
ParamBlockDesc2 sphereBlock({.name = u"SphereParameters", .classDesc = &sphereClass}, SPHERE_PARAMS);

BuiltInClass<Plane> planeClass(GEOMOBJECT_CLASS_ID, PLANE_CLASS_ID, u"Plane");
const ParamRow PLANE_PARAMS[] = {
    sizeParam(Plane::LENGTH, u"length"),
    sizeParam(Plane::WIDTH, u"width"),
    segmentsParam(Plane::LENGTH_SEGMENTS, u"lengthsegs", 4, 1),
    segmentsParam(Plane::WIDTH_SEGMENTS, u"widthsegs", 4, 1),
};
ParamBlockDesc2 planeBlock({.name = u"PlaneParameters", .classDesc = &planeClass}, PLANE_PARAMS);

Box::Box() : Primitive(boxClass) {}
Sphere::Sphere() : Primitive(sphereClass) {}
Plane::Plane() : Primitive(planeClass) {}

} // namespace
} // namespace HostStandin
