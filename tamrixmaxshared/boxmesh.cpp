#include "tamrixmaxshared/boxmesh.h"

#include <host/mesh.h>

namespace Tamrix::Utils {
namespace {

constexpr int CORNER_COUNT = 8;
/// Corners as Box3 numbers them, counter-clockwise from outside.
constexpr DWORD SIDES[][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}};

} // namespace

void boxToMesh(const Box3& box, Mesh& mesh) {
    mesh = Mesh();
    mesh.setNumVerts(CORNER_COUNT);
    for (int corner = 0; corner < CORNER_COUNT; ++corner) {
        mesh.setVert(corner, box[corner]);
    }
    mesh.setNumFaces(2 * int(std::size(SIDES)));
    auto face = mesh.faces.begin();
    for (const auto& side : SIDES) {
        for (const int first : {0, 2}) {
            face->setVerts(side[first], side[first + 1], side[(first + 2) % 4]);
            face->setEdgeVisFlags(true, true, false);
            ++face;
        }
    }
}

} // namespace Tamrix::Utils
