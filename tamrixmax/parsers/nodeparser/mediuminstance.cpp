// A medium reaches the engine as what fills a closed, fully transparent box around its bounds.

#include "tamrixmax/parsers/materialfactory/materialfactory.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmax/tamrixapi/maxinstancedata.h"

#include <engine/geometry.h>
#include <engine/material.h>
#include <engine/medium.h>
#include <host/node.h>

namespace Tamrix {
namespace {

struct BoxTriangle {
    std::array<int, 3> vertices;
    int normal;
};

/// Each face of the box as two triangles, facing out.
constexpr BoxTriangle BOX_TRIANGLES[] = {
    {{2, 4, 0}, 0}, {{4, 2, 6}, 0}, {{5, 3, 1}, 1}, {{3, 5, 7}, 1}, {{4, 1, 0}, 2}, {{1, 4, 5}, 2},
    {{3, 6, 2}, 3}, {{6, 3, 7}, 3}, {{1, 2, 0}, 4}, {{2, 1, 3}, 4}, {{6, 5, 4}, 5}, {{5, 6, 7}, 5},
};

const Dir BOX_NORMALS[] = {Dir(1.f, 0.f, 0.f),  Dir(-1.f, 0.f, 0.f), Dir(0.f, 1.f, 0.f),
                           Dir(0.f, -1.f, 0.f), Dir(0.f, 0.f, 1.f),  Dir(0.f, 0.f, -1.f)};

} // namespace

void addMediumBox(IGeometryGroup& group, const Pos& minimum, const Pos& maximum, const int materialSlot) {
    group.reservePrimitives(12);
    Stack<Pos>& positions = group.getPositions(0);
    positions.clear();
    for (int i = 0; i < 8; ++i) {
        // Vertex 0 is the maximum corner, vertex 7 the minimum.
        positions.push(
            Pos(i & 1 ? minimum.x : maximum.x, i & 2 ? minimum.y : maximum.y, i & 4 ? minimum.z : maximum.z));
    }
    Stack<EncodedNormal>& normals = group.getNormals(0);
    normals.clear();
    for (const Dir& normal : BOX_NORMALS) {
        normals.push(EncodedNormal::encode(normal));
    }
    const int mapIndex = group.getMapCoords().size();
    group.getMapCoords().push(MapCoord());
    group.getMapIndices().push(mapIndex);
    const int mapBase = group.getMapIndices().size() - 1;
    for (int i = 0; i < 12; ++i) {
        TriangleData triangle;
        triangle.faceIndex = i;
        triangle.materialId = 0;
        triangle.materialSlot = materialSlot;
        triangle.vertices = BOX_TRIANGLES[i].vertices;
        triangle.normals = {BOX_TRIANGLES[i].normal, BOX_TRIANGLES[i].normal, BOX_TRIANGLES[i].normal};
        triangle.mapIndexBases = {mapBase, mapBase, mapBase};
        group.addPrimitive(triangle);
    }
}

void addMediumInstance(IGeometryGroup& group, const NodeRecord& record, const String& name,
                       SharedPtr<Abstract::Medium> medium, const TimeValue t, const Pos& minimum, const Pos& maximum) {
    IInstance& instance = group.addInstance(record.transform, record.node, ParseContext::makeInstanceData(record));
    addMediumBox(group, minimum, maximum, instance.getMaterialSetCount());

    NativeMtlData data;
    data.opacity = Rgb::BLACK;
    data.name = name;
    data.medium = std::move(medium);
    const ObjState state = ObjState::ofNode(*record.node, t);
    instance.addMaterialSet({.material = data.createMaterial(),
                             .visibleToGi = state.visibleToGi,
                             .visibleInReflections = state.visibleInReflections,
                             .visibleInRefractions = state.visibleInRefractions,
                             .visibleDirectly = state.visibleDirectly});
}

} // namespace Tamrix
