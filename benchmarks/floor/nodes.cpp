// The floor of a scene that a script fills with nodes: as a process of its own, the mesh that the script's plane makes
// is handed straight to Embree once, with one instance for each node, in parallel, and everything is let go of again.

#include <embree3/rtcore.h>
#include <tbb/parallel_for.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Vertex {
    float x, y, z;
};

/// A plane of one unit by one, of `columns` by `rows` quadrilaterals that are two triangles each.
RTCScene buildPlane(const RTCDevice device, const int columns, const int rows) {
    const RTCGeometry triangles = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
    auto* vertices =
        static_cast<Vertex*>(rtcSetNewGeometryBuffer(triangles, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                     sizeof(Vertex), std::size_t(rows + 1) * (columns + 1)));
    auto* corners = static_cast<unsigned*>(rtcSetNewGeometryBuffer(
        triangles, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), std::size_t(2) * rows * columns));
    const auto vertex = [columns](const int row, const int column) { return unsigned(row * (columns + 1) + column); };
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            vertices[vertex(row, column)] = {float(column) / float(columns) - 0.5f, float(row) / float(rows) - 0.5f,
                                             0.f};
            if (row < rows && column < columns) {
                const unsigned quad[] = {vertex(row, column), vertex(row, column + 1), vertex(row + 1, column + 1),
                                         vertex(row + 1, column)};
                const unsigned triangles[] = {quad[0], quad[1], quad[2], quad[2], quad[3], quad[0]};
                std::copy(std::begin(triangles), std::end(triangles), corners);
                corners += 6;
            }
        }
    }
    rtcCommitGeometry(triangles);
    const RTCScene scene = rtcNewScene(device);
    rtcAttachGeometry(scene, triangles);
    rtcReleaseGeometry(triangles);
    rtcCommitScene(scene);
    return scene;
}

/// Node i stands where the script puts it: in rows of `side`, a unit apart, around the origin.
void addInstance(const RTCDevice device, const RTCScene top, const RTCScene plane, const int node, const int side) {
    const float half = float(side - 1) / 2.f;
    const float transform[] = {1.f, 0.f, 0.f, float(node % side) - half, 0.f, 1.f, 0.f, float(node / side) - half, 0.f,
                               0.f, 1.f, 0.f};
    const RTCGeometry instance = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_INSTANCE);
    rtcSetGeometryInstancedScene(instance, plane);
    rtcSetGeometryTransform(instance, 0, RTC_FORMAT_FLOAT3X4_ROW_MAJOR, transform);
    rtcCommitGeometry(instance);
    rtcAttachGeometryByID(top, instance, unsigned(node));
    rtcReleaseGeometry(instance);
}

} // namespace

int main(const int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s NODES SIDE COLUMNS ROWS\n", argv[0]);
        return 2;
    }
    const int nodes = std::atoi(argv[1]);
    const int side = std::atoi(argv[2]);
    const RTCDevice device = rtcNewDevice(nullptr);
    const RTCScene plane = buildPlane(device, std::atoi(argv[3]), std::atoi(argv[4]));
    const RTCScene top = rtcNewScene(device);
    tbb::parallel_for(tbb::blocked_range<int>(0, nodes, 256), [&](const tbb::blocked_range<int>& range) {
        for (int node = range.begin(); node < range.end(); ++node) {
            addInstance(device, top, plane, node, side);
        }
    });
    rtcCommitScene(top);
    const bool built = rtcGetDeviceError(device) == RTC_ERROR_NONE;
    rtcReleaseScene(top);
    rtcReleaseScene(plane);
    rtcReleaseDevice(device);
    return built ? 0 : 1;
}
