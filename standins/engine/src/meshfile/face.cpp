#include <engine/meshfile.h>

#include "tamrixlib/common/memory.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Tamrix::Io {

// Callers read the record field by field at these places.
static_assert(sizeof(MeshSnapshotFace) == 72);
static_assert(offsetof(MeshSnapshotFace, vertices) == 4);
static_assert(offsetof(MeshSnapshotFace, normals) == 16);
static_assert(offsetof(MeshSnapshotFace, edgeVisible) == 28);
static_assert(offsetof(MeshSnapshotFace, inlineMapFaces) == 32);
static_assert(offsetof(MeshSnapshotFace, mapFaces) == 56);
static_assert(offsetof(MeshSnapshotFace, mapFaceCount) == 64);
static_assert(offsetof(MeshSnapshotFace, mapFaceCapacity) == 68);

MeshSnapshotFace::MeshSnapshotFace(const MeshSnapshotFace& other) {
    *this = other;
}

MeshSnapshotFace& MeshSnapshotFace::operator=(const MeshSnapshotFace& other) {
    if (this == &other) {
        return *this;
    }
    materialId = other.materialId;
    std::copy_n(other.vertices, 3, vertices);
    std::copy_n(other.normals, 3, normals);
    std::copy_n(other.edgeVisible, 3, edgeVisible);
    setMapFaceCount(other.mapFaceCount);
    std::copy_n(other.mapFaces, other.mapFaceCount, mapFaces);
    return *this;
}

MeshSnapshotFace::~MeshSnapshotFace() {
    if (mapFaces != inlineMapFaces) {
        tamrixFree(mapFaces);
    }
}

void MeshSnapshotFace::setMapFaceCount(const int count) {
    const int needed = std::max(count, 0);
    if (needed > mapFaceCapacity) {
        const int capacity = std::max(needed, mapFaceCapacity + mapFaceCapacity / 2);
        auto* grown = static_cast<MapFaceEntry*>(
            tamrixMalloc(sizeof(MapFaceEntry) * std::uint64_t(capacity), alignof(MapFaceEntry)));
        std::copy_n(mapFaces, mapFaceCount, grown);
        if (mapFaces != inlineMapFaces) {
            tamrixFree(mapFaces);
        }
        mapFaces = grown;
        mapFaceCapacity = capacity;
    }
    for (int i = mapFaceCount; i < needed; ++i) {
        mapFaces[i] = MapFaceEntry();
    }
    mapFaceCount = needed;
}

void MeshSnapshotFace::addMapFace(const MapFaceEntry& entry) {
    setMapFaceCount(mapFaceCount + 1);
    mapFaces[mapFaceCount - 1] = entry;
}

} // namespace Tamrix::Io
