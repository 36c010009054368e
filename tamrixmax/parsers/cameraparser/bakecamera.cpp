// The camera of a texture bake, which looks at each point of a node's surface from where that lies in the texture.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/parsers/cameraparser/cameraparser.h"
#include "tamrixmaxshared/conversions.h"

#include <engine/scene.h>
#include <host/bake.h>
#include <host/mesh.h>
#include <host/modifier.h>
#include <host/node.h>

namespace Tamrix {
namespace {

constexpr int NOTHING_TO_BAKE_CODE = 45;

void restrictToProjectedNodes(Modifier& modifier, IScene& scene) {
    auto* projection = static_cast<IProjectionMod*>(modifier.GetInterface(IPROJECTIONMOD_INTERFACE_ID));
    Stack<INode*> nodes;
    for (int i = 0; projection && i < projection->NumObjects(); ++i) {
        if (INode* node = projection->GetObjectNode(i)) {
            nodes.push(node);
        }
    }
    if (!nodes.isEmpty()) {
        scene.setBakeNodes({std::move(nodes), true});
    }
}

/// With its normals. It is empty for a node that has no geometry.
Mesh copyRenderMesh(INode& node, const RenderParams& params) {
    auto* geometry = dynamic_cast<GeomObject*>(node.EvalWorldState(params.time).obj);
    BOOL needDelete = FALSE;
    Mesh* source = geometry ? geometry->GetRenderMesh(params.time, &node, params.view, needDelete) : nullptr;
    Mesh mesh;
    if (source && needDelete) {
        mesh = std::move(*source);
        source->DeleteThis();
    } else if (source) {
        mesh = *source;
    }
    mesh.buildNormals();
    return mesh;
}

Stack<BakeTriangle> makeBakeTriangles(const Mesh& mesh, const int channel, const AffineTm& toWorld) {
    Stack<BakeTriangle> triangles;
    if (mesh.getNumMapVerts(channel) == 0) {
        return triangles;
    }
    const Matrix33 normalToWorld = toWorld.getLinear().inverse().transposed();
    // A mirror turns the faces inside out.
    const std::array<int, 3> corners = toWorld.determinant() > 0.f ? std::array{0, 1, 2} : std::array{0, 2, 1};

    triangles.reserve(mesh.getNumFaces());
    for (int face = 0; face < mesh.getNumFaces(); ++face) {
        BakeTriangle triangle;
        std::array<Pos, 3> positions;
        for (int i = 0; i < 3; ++i) {
            const UVVert& uvw = mesh.mapVerts(channel)[mesh.mapFaces(channel)[face].t[corners[i]]];
            positions[i] = toWorld * toPos(mesh.verts[mesh.faces[face].v[corners[i]]]);
            triangle.uvs[i] = {uvw.x, uvw.y};
            triangle.normals[i] =
                normalize(normalToWorld * toDir(mesh.GetSpecifiedNormals()->GetNormal(face, corners[i])));
        }
        triangle.vertex = positions[0];
        triangle.edges = {positions[1] - positions[0], positions[2] - positions[0]};

        const Vector2 first = triangle.uvs[1] - triangle.uvs[0];
        const Vector2 second = triangle.uvs[2] - triangle.uvs[0];
        if (std::abs(first.x * second.y - second.x * first.y) > 0.f) {
            triangles.push(triangle);
        }
    }
    return triangles;
}

} // namespace

void createBakeCamera(const RenderParams& params, CameraData& camera, IScene& scene) {
    INode& node = *params.bakeNode;
    auto& properties = *static_cast<INodeBakeProperties*>(node.GetInterface(NODE_BAKE_PROPERTIES_INTERFACE));
    if (params.bakeProjection) {
        restrictToProjectedNodes(*params.bakeProjection, scene);
    }
    camera.projectionType = ProjectionType::TEXTURE_BAKE;
    camera.bakeTriangles = makeBakeTriangles(copyRenderMesh(node, params), properties.GetBakeMapChannel(),
                                             toAffineTm(node.GetObjTMAfterWSM(params.time)));
    camera.bakeDilations = params.bakeProjection ? 0 : properties.GetNDilations();
    if (camera.bakeTriangles.isEmpty()) {
        reportError(NOTHING_TO_BAKE_CODE, String(u"The baked object ") + node.GetName() +
                                              u" has no valid triangles. Nothing will be rendered");
    }
}

} // namespace Tamrix
