#include "tamrixmaxutils/proxy/meshsample.h"

#include "tamrixlib/common/check.h"

#include <host/mesh.h>

namespace Tamrix {

namespace {

Io::StridedView viewOf(Point3* points, const int count) {
    if (count <= 0) {
        return {};
    }
    return {reinterpret_cast<std::uint8_t*>(points), int(sizeof(Point3)), count};
}

static_assert(sizeof(Point3) == 12, "the engine reads three floats per element");

} // namespace

MaxMeshSample::MaxMeshSample(Mesh& mesh) : mesh(mesh) {
    mesh.SpecifyNormals();
}

Io::StridedView MaxMeshSample::setVertexCount(const int count) {
    mesh.setNumVerts(std::max(count, 0));
    return getVertices();
}

Io::StridedView MaxMeshSample::setNormalCount(const int count) {
    normals.assign(std::size_t(std::max(count, 0)), Point3());
    return getNormals();
}

Io::StridedView MaxMeshSample::setMapVertexCount(const int channel, const int count) {
    if (count <= 0 || channel < 0 || channel >= MAX_MESHMAPS) {
        return {};
    }
    if (channel >= mesh.getNumMaps()) {
        mesh.setNumMaps(channel + 1, true);
    }
    mesh.setMapSupport(channel, true);
    mesh.setNumMapVerts(channel, count);
    return getMapVertices(channel);
}

int MaxMeshSample::addFace(const Io::MeshSnapshotFace& face) {
    faces.push_back(face);
    return int(faces.size());
}

const Io::MeshSnapshotFace& MaxMeshSample::getFace(int /*index*/) const {
    TAMRIX_STOP();
}

Io::StridedView MaxMeshSample::getVertices() {
    return viewOf(mesh.verts.data(), mesh.getNumVerts());
}

Io::StridedView MaxMeshSample::getNormals() {
    return viewOf(normals.data(), int(normals.size()));
}

Io::StridedView MaxMeshSample::getMapVertices(const int channel) {
    return viewOf(mesh.mapVerts(channel), mesh.getNumMapVerts(channel));
}

int MaxMeshSample::getMapChannelCount() const {
    return mesh.getNumMaps();
}

void MaxMeshSample::finish(const float scale) {
    for (Point3& vertex : mesh.verts) {
        vertex *= scale;
    }
    const int faceCount = int(faces.size());
    mesh.setNumFaces(faceCount);
    mesh.ClearSpecifiedNormals();
    mesh.SpecifyNormals();
    MeshNormalSpec& normalSpec = *mesh.GetSpecifiedNormals();
    std::vector<int> normalIndex(normals.size());
    for (std::size_t i = 0; i < normals.size(); ++i) {
        normalIndex[i] = normalSpec.AddNormal(normals[i]);
    }
    for (int f = 0; f < faceCount; ++f) {
        const Io::MeshSnapshotFace& source = faces[std::size_t(f)];
        Face& face = mesh.faces[std::size_t(f)];
        face.setVerts(DWORD(source.vertices[0]), DWORD(source.vertices[1]), DWORD(source.vertices[2]));
        face.setSmGroup(0);
        face.setMatID(source.materialId);
        face.setEdgeVisFlags(source.edgeVisible[0], source.edgeVisible[1], source.edgeVisible[2]);
        for (int corner = 0; corner < 3; ++corner) {
            const int normal = source.normals[corner];
            if (normal >= 0 && std::size_t(normal) < normals.size()) {
                normalSpec.SetNormalIndex(f, corner, normalIndex[std::size_t(normal)]);
            }
        }
        for (int channel = 0; channel < mesh.getNumMaps() && channel < source.getMapFaceCount(); ++channel) {
            if (mesh.getNumMapVerts(channel) > 0) {
                const auto& corners = source.getMapFace(channel).corners;
                mesh.mapFaces(channel)[f].setTVerts(DWORD(corners[0]), DWORD(corners[1]), DWORD(corners[2]));
            }
        }
    }
    mesh.InvalidateGeomCache();
    mesh.InvalidateTopologyCache();
}

} // namespace Tamrix
