#pragma once

#include <engine/meshfile.h>

#include <vector>

namespace Tamrix::Io {

/// One sample held in memory: what a writer collects and what a reader delivers.
struct SampleData {
    std::vector<float> vertices;
    std::vector<float> normals;
    /// One list per channel; an empty one is a channel that is off.
    std::vector<std::vector<float>> mapVertices;
    std::vector<MeshSnapshotFace> faces;

    int vertexCount() const { return int(vertices.size() / 3); }
    int normalCount() const { return int(normals.size() / 3); }
    int channelCount() const { return int(mapVertices.size()); }
    int mapVertexCount(const int channel) const { return int(mapVertices[channel].size() / 3); }
    int faceCount() const { return int(faces.size()); }
};

/// Hands the sample to a snapshot through its setters.
void deliverSample(const SampleData& sample, Abstract::MeshSnapshot& snapshot);

/// Empty when every index lies inside its list and every face has an entry per map channel; else what is wrong.
String findDamage(const SampleData& sample);

/// A snapshot that keeps what is set, for writing it out.
class CollectingSnapshot : public Abstract::MeshSnapshot {
public:
    StridedView setVertexCount(int count) override;
    StridedView setNormalCount(int count) override;
    StridedView setMapVertexCount(int channel, int count) override;
    int addFace(const MeshSnapshotFace& face) override;
    const MeshSnapshotFace& getFace(int index) const override { return data.faces[index]; }
    StridedView getVertices() override;
    StridedView getNormals() override;
    StridedView getMapVertices(int channel) override;
    int getMapChannelCount() const override { return data.channelCount(); }

    SampleData data;
};

} // namespace Tamrix::Io
