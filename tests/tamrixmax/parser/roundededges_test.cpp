#include "tests/tamrixmax/parser/parsertest.h"

#include "tamrixlib/math/bbox.h"

#include <engine/primitives.h>
#include <engine/roundededges.h>

#include <cmath>

using namespace Tamrix;

namespace Testing {
namespace {

class RoundedEdges : public ParserTest {
protected:
    const StaticMeshInfo& query() const {
        const IGeometryGroupCustomData* const data = onlyGroup().getCustomData();
        EXPECT_NE(data, nullptr);
        return *reinterpret_cast<const StaticMeshInfo*>(data->answerQuery());
    }

    /// The triangle facing `normal` that holds the point, and the point's weights in it.
    std::pair<int, Dir> locate(const Pos& point, const Dir& normal) const {
        const IGeometryGroup& group = onlyGroup();
        const Stack<Pos>& positions = group.getPositions(0);
        const ArrayView<const TriangleData> triangles = group.getTriangles();
        for (int i = 0; i < int(triangles.size()); ++i) {
            const auto& v = triangles[std::size_t(i)].vertices;
            const Pos a = positions[std::size_t(v[0])], b = positions[std::size_t(v[1])],
                      c = positions[std::size_t(v[2])];
            const Dir area = cross(b - a, c - a);
            if (dot(normalize(area), normal) < 0.999f) {
                continue;
            }
            const float total = dot(area, normal);
            const Dir weights(dot(cross(c - b, point - b), normal) / total,
                              dot(cross(a - c, point - c), normal) / total,
                              dot(cross(b - a, point - a), normal) / total);
            if (weights.x >= 0.f && weights.y >= 0.f && weights.z >= 0.f) {
                return {i, weights};
            }
        }
        ADD_FAILURE() << "no triangle holds the point";
        return {0, Dir()};
    }

    Bbox bounds() const {
        Bbox box;
        for (const Pos& position : onlyGroup().getPositions(0)) {
            box.extend(position);
        }
        return box;
    }
};

TEST_F(RoundedEdges, ACubesNormalBendsTowardsTheBisectorOfItsHardEdgesWithinTheRadius) {
    parse("Box length:100 width:100 height:100");
    const Bbox box = bounds();
    const float radius = 20.f;
    const Dir up = Dir::UNIT_Z;
    const Dir bisector = normalize(Dir(1.f, 0.f, 1.f));
    for (const float distance : {0.f, 5.f, 10.f, 15.f}) {
        const Pos point(box.max.x - distance, 0.5f * (box.min.y + box.max.y) + 3.f, box.max.z);
        const auto [triangle, weights] = locate(point, up);
        const float f = 1.f - distance / radius;
        const Dir expected = normalize(bisector * f + up * (1.f - f));
        const Dir rounded = query().getRoundedNormal(triangle, weights, radius);
        EXPECT_LT(length(rounded - expected), 1e-4f) << distance;
    }
    // Beyond the radius, and along the hidden diagonal of the top, the face's own normal stays.
    const Pos far(0.5f * (box.min.x + box.max.x) + 1.f, 0.5f * (box.min.y + box.max.y) + 1.f, box.max.z);
    const auto [triangle, weights] = locate(far, up);
    EXPECT_LT(length(query().getRoundedNormal(triangle, weights, radius) - up), 1e-6f);
}

TEST_F(RoundedEdges, ASmoothMeshKeepsItsInterpolatedNormal) {
    parse("Sphere radius:50");
    const IGeometryGroup& group = onlyGroup();
    const TriangleData& triangle = group.getTriangles()[5];
    const Dir weights(0.2f, 0.3f, 0.5f);
    Dir interpolated;
    for (int k = 0; k < 3; ++k) {
        interpolated = interpolated + group.getNormals(0)[std::size_t(triangle.normals[k])].decode() * weights[k];
    }
    EXPECT_LT(length(query().getRoundedNormal(5, weights, 30.f) - normalize(interpolated)), 1e-5f);
}

} // namespace
} // namespace Testing
