// The distance map's search structure over a mesh of a million triangles, against Embree building its own over the
// same triangles.

#include "tamrixmaxutils/distancetex/distancebvh.h"
#include "benchmarks/budget.h"
#include "benchmarks/sheets.h"
#include "tamrixmaxshared/conversions.h"

#include <embree3/rtcore.h>

#include <cstddef>
#include <memory>

namespace Bench {

namespace {

using namespace Tamrix;

/// Two triangles per quadrilateral: 1,000,000 in all.
constexpr int COLUMNS = 1000;
constexpr int ROWS = 500;

struct DistanceWorkload {
    Mesh mesh;
    std::vector<DistancePrimitive> primitives;
    DistanceBvh bvh;
    RTCDevice device = rtcNewDevice(nullptr);

    DistanceWorkload() : mesh(Sheets{1, 1, COLUMNS, ROWS}.makeMesh(0)) {
        primitives.reserve(std::size_t(mesh.getNumFaces()));
        for (const Face& face : mesh.faces) {
            const Pos origin = toPos(mesh.verts[face.v[0]]);
            primitives.push_back(
                {origin, toPos(mesh.verts[face.v[1]]) - origin, toPos(mesh.verts[face.v[2]]) - origin});
        }
    }
    DistanceWorkload(const DistanceWorkload&) = delete;
    ~DistanceWorkload() { rtcReleaseDevice(device); }

    void buildOurs() { bvh.build(primitives, 1); }

    void buildInEmbree() const {
        const RTCGeometry triangles = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
        rtcSetSharedGeometryBuffer(triangles, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, mesh.verts.data(), 0,
                                   sizeof(Point3), mesh.verts.size());
        rtcSetSharedGeometryBuffer(triangles, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, mesh.faces.data(),
                                   offsetof(Face, v), sizeof(Face), mesh.faces.size());
        rtcCommitGeometry(triangles);
        const RTCScene scene = rtcNewScene(device);
        rtcAttachGeometry(scene, triangles);
        rtcReleaseGeometry(triangles);
        rtcCommitScene(scene);
        rtcReleaseScene(scene);
    }
};

const Registered BUDGET = Budget{
    "distance map: search structure of 1,000,000 triangles", 3.0, [] {
        const auto workload = std::make_shared<DistanceWorkload>();
        return Trials{timed([workload] { workload->buildOurs(); }), timed([workload] { workload->buildInEmbree(); })};
    }};

} // namespace

} // namespace Bench
