#pragma once

#include <engine/meshfile.h>

#include <host/math.h>

#include <vector>

class Mesh;

namespace Tamrix {

/// Lets the engine fill a host mesh with one sample of a file.
class MaxMeshSample final : public Io::Abstract::MeshSnapshot {
public:
    explicit MaxMeshSample(Mesh& mesh);

    Io::StridedView setVertexCount(int count) override;
    Io::StridedView setNormalCount(int count) override;
    Io::StridedView setMapVertexCount(int channel, int count) override;
    int addFace(const Io::MeshSnapshotFace& face) override;
    /// The faces are handed to the mesh only when it is finished.
    const Io::MeshSnapshotFace& getFace(int index) const override;
    Io::StridedView getVertices() override;
    Io::StridedView getNormals() override;
    Io::StridedView getMapVertices(int channel) override;
    int getMapChannelCount() const override;

    /// Gives the mesh its faces, with vertex positions multiplied by `scale`.
    void finish(float scale);

private:
    Mesh& mesh;
    std::vector<Io::MeshSnapshotFace> faces;
    /// Handed to the mesh's specified normals when it is finished.
    std::vector<Point3> normals;
};

} // namespace Tamrix
