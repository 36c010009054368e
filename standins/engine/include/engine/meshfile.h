#pragma once

// Meshes kept in files, sample by sample. The engine's own format is ".tgeo": a header with the names, the units and a
// table of samples, then one block per sample that can be read on its own. ".obj" files can be read as one static
// sample. Every other kind of file is reported as not valid.

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/math/float4.h"
#include "tamrixlib/math/vector.h"

#include <engine/api.h>

#include <cstdint>

namespace Tamrix::Io {

class VirtualFileSystem;

/// Elements of three floats, `stride` bytes apart. An empty view has a null pointer and zero stride and count.
struct StridedView {
    std::uint8_t* data = nullptr;
    int stride = 0;
    int count = 0;

    float* operator[](const int index) const { return reinterpret_cast<float*>(data + std::int64_t(index) * stride); }
    bool isEmpty() const { return count == 0; }
};

/// The map-vertex indices of a face's three corners in one channel.
struct MapFaceEntry {
    std::int32_t corners[3] = {0, 0, 0};
};

/// One triangle of a sample, with an entry per map channel. Its layout is the one that its callers read.
struct TAMRIXCORE_API MeshSnapshotFace {
    std::uint16_t materialId = 0;
    std::uint8_t padding0[2] = {0, 0};
    std::int32_t vertices[3] = {0, 0, 0};
    std::int32_t normals[3] = {0, 0, 0};
    std::uint8_t edgeVisible[3] = {1, 1, 1};
    std::uint8_t padding1 = 0;

    MeshSnapshotFace() = default;
    MeshSnapshotFace(const MeshSnapshotFace& other);
    MeshSnapshotFace& operator=(const MeshSnapshotFace& other);
    ~MeshSnapshotFace();

    int getMapFaceCount() const { return mapFaceCount; }
    const MapFaceEntry& getMapFace(const int index) const { return mapFaces[index]; }
    MapFaceEntry& getMapFace(const int index) { return mapFaces[index]; }
    /// New entries are zero.
    void setMapFaceCount(int count);
    void addMapFace(const MapFaceEntry& entry);

    static constexpr int INLINE_CAPACITY = 2;

    // The entries lie in the face itself while there are at most two.
    MapFaceEntry inlineMapFaces[INLINE_CAPACITY];
    MapFaceEntry* mapFaces = inlineMapFaces;
    std::int32_t mapFaceCount = 0;
    std::int32_t mapFaceCapacity = INLINE_CAPACITY;
};

namespace Abstract {

/// One sample of a mesh, filled through its setters. A reader is handed one to fill; a writer hands one out.
class TAMRIXCORE_API MeshSnapshot : public Polymorphic {
public:
    virtual StridedView setVertexCount(int count) = 0;
    virtual StridedView setNormalCount(int count) = 0;
    /// A count of 0 or less leaves the channel off and answers an empty view.
    virtual StridedView setMapVertexCount(int channel, int count) = 0;
    /// Answers the new face count.
    virtual int addFace(const MeshSnapshotFace& face) = 0;
    /// The faces added so far. Not every snapshot keeps them.
    virtual const MeshSnapshotFace& getFace(int index) const = 0;

    virtual StridedView getVertices() = 0;
    virtual StridedView getNormals() = 0;
    virtual StridedView getMapVertices(int channel) = 0;
    virtual int getMapChannelCount() const = 0;
};

/// A mesh over time: samples taken `getSampleDuration` microseconds apart from `getStartTime` on.
class TAMRIXCORE_API Mesh : public Polymorphic {
public:
    virtual std::int64_t getStartTime() const = 0;
    virtual std::int64_t getSampleDuration() const = 0;
    virtual int getSampleCount() const = 0;
    /// True when the sample was delivered through the snapshot's setters.
    virtual bool readSample(int sample, MeshSnapshot& snapshot) = 0;
    /// The first three of each corner are used. Empty (minimum +infinity, maximum -infinity) for no mesh.
    virtual std::pair<Float4, Float4> getBoundingBox(int sample) = 0;
    /// True when the sample has a precomputed point cloud, which then replaces `points`.
    virtual bool getPointCloud(int sample, Stack<Pos>& points, float density) = 0;
    virtual String getOriginalObjectName() const = 0;
    virtual String getOriginalMaterialName() const = 0;
    /// How many of the mesh's length units make one metre; not positive when unknown.
    virtual float getUnitsPerMeter() const = 0;
    /// True when samples differ in topology, so that they must never be blended.
    virtual bool hasChangingTopology() const = 0;
};

/// A mesh file, opened for reading when it exists, and written whole by `write`.
class TAMRIXCORE_API MeshFile : public Mesh {
public:
    /// Never empty. A file that cannot be read is not valid and says why in `getErrorText`.
    static AutoPtr<MeshFile> create(const Path& path, const SharedPtr<VirtualFileSystem>& vfs);

    virtual bool isValid() const = 0;
    /// Replaces the file with all samples of `source`; the former file stays when anything fails, also when the
    /// source stops delivering. Afterwards this object reads the new file.
    virtual bool write(Mesh& source) = 0;
    virtual String getErrorText() const = 0;
};

} // namespace Abstract

} // namespace Tamrix::Io
