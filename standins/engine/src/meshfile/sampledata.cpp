#include "sampledata.h"

#include <algorithm>

namespace Tamrix::Io {

namespace {

constexpr int ELEMENT_BYTES = 3 * sizeof(float);

StridedView viewOf(std::vector<float>& values) {
    if (values.empty()) {
        return {};
    }
    return {reinterpret_cast<std::uint8_t*>(values.data()), ELEMENT_BYTES, int(values.size() / 3)};
}

void copyInto(const std::vector<float>& values, const StridedView& view) {
    const int count = std::min(view.count, int(values.size() / 3));
    for (int i = 0; i < count; ++i) {
        std::copy_n(values.data() + 3 * std::int64_t(i), 3, view[i]);
    }
}

String indexDamage(const int face, const char* what, const int index, const int count) {
    return "face " + toStr(face) + " has " + String(what) + " index " + toStr(index) + " outside its " + toStr(count) +
           " " + String(what) + "s";
}

} // namespace

void deliverSample(const SampleData& sample, Abstract::MeshSnapshot& snapshot) {
    copyInto(sample.vertices, snapshot.setVertexCount(sample.vertexCount()));
    copyInto(sample.normals, snapshot.setNormalCount(sample.normalCount()));
    for (int channel = 0; channel < sample.channelCount(); ++channel) {
        copyInto(sample.mapVertices[channel], snapshot.setMapVertexCount(channel, sample.mapVertexCount(channel)));
    }
    for (const MeshSnapshotFace& face : sample.faces) {
        snapshot.addFace(face);
    }
}

String findDamage(const SampleData& sample) {
    for (int f = 0; f < sample.faceCount(); ++f) {
        const MeshSnapshotFace& face = sample.faces[f];
        for (int corner = 0; corner < 3; ++corner) {
            if (face.vertices[corner] < 0 || face.vertices[corner] >= sample.vertexCount()) {
                return indexDamage(f, "vertex", face.vertices[corner], sample.vertexCount());
            }
            if (sample.normalCount() > 0 &&
                (face.normals[corner] < 0 || face.normals[corner] >= sample.normalCount())) {
                return indexDamage(f, "normal", face.normals[corner], sample.normalCount());
            }
        }
        if (face.getMapFaceCount() < sample.channelCount()) {
            return "face " + toStr(f) + " has " + toStr(face.getMapFaceCount()) + " map faces for " +
                   toStr(sample.channelCount()) + " map channels";
        }
        for (int channel = 0; channel < sample.channelCount(); ++channel) {
            const int count = sample.mapVertexCount(channel);
            if (count == 0) {
                continue;
            }
            for (const int index : face.getMapFace(channel).corners) {
                if (index < 0 || index >= count) {
                    return indexDamage(f, "map vertex", index, count) + " in channel " + toStr(channel);
                }
            }
        }
    }
    return {};
}

StridedView CollectingSnapshot::setVertexCount(const int count) {
    data.vertices.assign(3 * std::size_t(std::max(count, 0)), 0.f);
    return viewOf(data.vertices);
}

StridedView CollectingSnapshot::setNormalCount(const int count) {
    data.normals.assign(3 * std::size_t(std::max(count, 0)), 0.f);
    return viewOf(data.normals);
}

StridedView CollectingSnapshot::setMapVertexCount(const int channel, const int count) {
    if (channel < 0) {
        return {};
    }
    if (channel >= data.channelCount()) {
        data.mapVertices.resize(std::size_t(channel) + 1);
    }
    data.mapVertices[channel].assign(3 * std::size_t(std::max(count, 0)), 0.f);
    return viewOf(data.mapVertices[channel]);
}

int CollectingSnapshot::addFace(const MeshSnapshotFace& face) {
    data.faces.push_back(face);
    return data.faceCount();
}

StridedView CollectingSnapshot::getVertices() {
    return viewOf(data.vertices);
}

StridedView CollectingSnapshot::getNormals() {
    return viewOf(data.normals);
}

StridedView CollectingSnapshot::getMapVertices(const int channel) {
    if (channel < 0 || channel >= data.channelCount()) {
        return {};
    }
    return viewOf(data.mapVertices[channel]);
}

} // namespace Tamrix::Io
