#include "benchmarks/sheets.h"

#include "benchmarks/budget.h"
#include "tamrixlib/thread/parallelfor.h"

#include <embree3/rtcore.h>

namespace Bench {

namespace {

constexpr int UV_CHANNEL = 1;
constexpr float RADIANS_PER_SHEET = 12.f;
constexpr float RELATIVE_WAVE_HEIGHT = 0.05f;

int tilesPerSide(const Sheets& sheets) {
    return int(std::ceil(std::sqrt(double(sheets.nodeCount))));
}

float tileSize(const Sheets& sheets) {
    return Sheets::EXTENT / float(tilesPerSide(sheets));
}

void setFace(Mesh& mesh, const int face, const DWORD a, const DWORD b, const DWORD c) {
    mesh.faces[face].setVerts(a, b, c);
    mesh.faces[face].setSmGroup(1);
    mesh.mapFaces(UV_CHANNEL)[face].setTVerts(a, b, c);
}

void attach(const RTCScene scene, const RTCGeometry geometry, const int id) {
    rtcCommitGeometry(geometry);
    rtcAttachGeometryByID(scene, geometry, unsigned(id));
    rtcReleaseGeometry(geometry);
}

RTCScene buildScene(const RTCDevice device, const Mesh& mesh) {
    const RTCGeometry triangles = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
    rtcSetSharedGeometryBuffer(triangles, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, mesh.verts.data(), 0,
                               sizeof(Point3), mesh.verts.size());
    rtcSetSharedGeometryBuffer(triangles, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, mesh.faces.data(),
                               offsetof(Face, v), sizeof(Face), mesh.faces.size());
    const RTCScene scene = rtcNewScene(device);
    attach(scene, triangles, 0);
    rtcCommitScene(scene);
    return scene;
}

RTCGeometry makeInstance(const RTCDevice device, const RTCScene scene, const Point3& at) {
    const float transform[] = {1.f, 0.f, 0.f, at.x, 0.f, 1.f, 0.f, at.y, 0.f, 0.f, 1.f, at.z};
    const RTCGeometry instance = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_INSTANCE);
    rtcSetGeometryInstancedScene(instance, scene);
    rtcSetGeometryTransform(instance, 0, RTC_FORMAT_FLOAT3X4_ROW_MAJOR, transform);
    return instance;
}

} // namespace

Mesh Sheets::makeMesh(const int index) const {
    const int stride = columns + 1;
    const int vertexCount = stride * (rows + 1);
    Mesh mesh;
    // Embree reads a little past the last vertex.
    mesh.verts.reserve(vertexCount + 1);
    mesh.setNumVerts(vertexCount);
    mesh.setNumFaces(2 * columns * rows);
    mesh.setNumMapVerts(UV_CHANNEL, vertexCount);

    const float size = tileSize(*this);
    for (int vertex = 0; vertex < vertexCount; ++vertex) {
        const float u = float(vertex % stride) / float(columns);
        const float v = float(vertex / stride) / float(rows);
        const float wave = std::sin(u * RADIANS_PER_SHEET + float(index)) * std::cos(v * RADIANS_PER_SHEET);
        mesh.setVert(vertex, Point3(u, v, wave * RELATIVE_WAVE_HEIGHT) * size);
        mesh.setMapVert(UV_CHANNEL, vertex, {u, v, 0.f});
    }
    for (int quad = 0; quad < columns * rows; ++quad) {
        const DWORD corner = quad / columns * stride + quad % columns;
        setFace(mesh, 2 * quad, corner, corner + 1, corner + stride + 1);
        setFace(mesh, 2 * quad + 1, corner + stride + 1, corner + stride, corner);
    }
    return mesh;
}

Point3 Sheets::getPosition(const int node) const {
    const int side = tilesPerSide(*this);
    return Point3(float(node % side), float(node / side), 0.f) * tileSize(*this) - Point3(EXTENT, EXTENT, 0.f) / 2.f;
}

double secondsInEmbree(const Sheets& sheets, const std::vector<const Mesh*>& meshes) {
    const RTCDevice device = rtcNewDevice(nullptr);
    const RTCScene top = rtcNewScene(device);
    std::vector<RTCScene> scenes(meshes.size());

    const double seconds = secondsOf([&] {
        Tamrix::parallelFor(0, sheets.meshCount, 1, [&](const int i) { scenes[i] = buildScene(device, *meshes[i]); });
        Tamrix::parallelFor(0, sheets.nodeCount, 256, [&](const int i) {
            attach(top, makeInstance(device, scenes[i % sheets.meshCount], sheets.getPosition(i)), i);
        });
        rtcCommitScene(top);
    });

    rtcReleaseScene(top);
    std::ranges::for_each(scenes, rtcReleaseScene);
    rtcReleaseDevice(device);
    return seconds;
}

} // namespace Bench
