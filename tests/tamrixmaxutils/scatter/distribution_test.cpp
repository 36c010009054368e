#include "tamrixmaxutils/scatter/distribution.h"
#include "tamrixmaxutils/scatter/maxtexture.h"
#include "tamrixmaxutils/scatter/shadecontext.h"
#include "tests/support/engine/fixedshadecontext.h"
#include "tests/support/host/foreignclass.h"
#include "tests/support/host/scenetest.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/xmlwriter.h"

#include <host/interface.h>
#include <host/mesh.h>
#include <host/node.h>
#include <host/shadecontext.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Tamrix;

namespace Testing {
namespace {

/// One triangle with corners at the given points, its normals all +Z.
Mesh triangle(const Point3& a, const Point3& b, const Point3& c, const MtlID materialId = 0) {
    Mesh mesh;
    mesh.setNumVerts(3);
    mesh.verts = {a, b, c};
    mesh.setNumFaces(1);
    mesh.faces[0].setVerts(0, 1, 2);
    mesh.faces[0].setSmGroup(1);
    mesh.faces[0].setMatID(materialId);
    return mesh;
}

/// Gives channel `channel` the three UVs.
void mapTriangle(Mesh& mesh, const int channel, const Point3& a, const Point3& b, const Point3& c) {
    mesh.setNumMaps(std::max(mesh.getNumMaps(), channel + 1), true);
    mesh.setMapSupport(channel);
    mesh.setNumMapVerts(channel, 3);
    mesh.mapVerts(channel)[0] = a;
    mesh.mapVerts(channel)[1] = b;
    mesh.mapVerts(channel)[2] = c;
    mesh.mapFaces(channel)[0].setTVerts(0, 1, 2);
}

void expectNear(const Dir& actual, const Dir& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(ScatterDistribution, SplinesBecomeSegmentsWithoutTheEmptyOnes) {
    PolyShape shape;
    shape.lines.push_back({{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true});
    shape.lines.push_back({{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, false});
    shape.lines.push_back({{{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {0, 10, 0}}, false});
    EXPECT_EQ(splineSegments(shape, 0).size(), 4);
    EXPECT_EQ(splineSegments(shape, 1).size(), 3);
    const Stack<Scatter::SplineSegment> shortened = splineSegments(shape, 2);
    ASSERT_EQ(shortened.size(), 2);
    EXPECT_EQ(shortened[1].start, Pos(10.f, 0.f, 0.f));
    EXPECT_EQ(shortened[1].end, Pos(0.f, 10.f, 0.f));
    EXPECT_TRUE(splineSegments(shape, 3).isEmpty());
}

class ScatterShapes : public HostTest {};

TEST_F(ScatterShapes, ASplineNodeGivesItsPolylinesAndOtherNodesNone) {
    auto* const shape = new SplineShape();
    SplineShape::Spline& line = shape->splines.emplace_back();
    line.knots = {{Point3(0.f, 0.f, 0.f)}, {Point3(5.f, 0.f, 0.f)}};
    INode* const node = ip->CreateObjectNode(shape, u"Path");
    const PolyShape lines = nodeToPolyShape(node, 0);
    ASSERT_EQ(lines.lines.size(), 1u);
    EXPECT_EQ(lines.lines[0].pts.front(), Point3(0.f, 0.f, 0.f));
    EXPECT_EQ(lines.lines[0].pts.back(), Point3(5.f, 0.f, 0.f));

    INode* const sphere = createNode(u"Sphere");
    EXPECT_TRUE(nodeToPolyShape(sphere, 0).lines.empty());
    EXPECT_TRUE(nodeToPolyShape(nullptr, 0).lines.empty());
}

TEST(ScatterDistribution, TrianglesCarryTheirMappingTangentsAndMaterialIds) {
    // Channel 1 mapped so that V runs along +Y; channel 0 has no data and gets planar coordinates.
    Mesh mesh = triangle({0, 0, 0}, {2, 0, 0}, {0, 4, 0}, 3);
    mapTriangle(mesh, 1, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    const Stack<Scatter::DistributionTriangle> triangles = buildDistributionTriangles(mesh);
    ASSERT_EQ(triangles.size(), 1);
    const Scatter::DistributionTriangle& face = triangles[0];
    EXPECT_EQ(face.materialId, 3);
    ASSERT_EQ(face.uvwCount, 2);
    EXPECT_EQ(face.uvwCapacity, 3);
    EXPECT_EQ(face.uvws, face.inlineUvws);
    EXPECT_EQ(face.uvws[1].corners[2], Pos(0.f, 1.f, 0.f));
    // Planar over the box from (0, 0, 0) to (2, 4, 0): a flat mesh gives 0 along Z, not a division by nothing.
    EXPECT_EQ(face.uvws[0].corners[1], Pos(1.f, 0.f, 0.f));
    EXPECT_EQ(face.uvws[0].corners[2], Pos(0.f, 1.f, 0.f));
    for (int k = 0; k < 3; ++k) {
        expectNear(face.normals[k], Dir::UNIT_Z, "normal");
        // Increasing V along +Y, crossed with the normal.
        expectNear(face.tangents[k], Dir(1.f, 0.f, 0.f), "tangent");
    }
    const Stack<Scatter::MorphTriangle> moved = buildMorphTriangles(mesh);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0].positions[1], face.positions[1]);
    EXPECT_EQ(moved[0].tangents[0], face.tangents[0]);
    EXPECT_TRUE(buildDistributionTriangles(Mesh()).isEmpty());
}

TEST(ScatterDistribution, TangentsFallBackToTheEdgesAndThenToAnAxis) {
    struct Case {
        const char* what;
        Mesh mesh;
        Dir tangent;
    };
    // Without channels, and with a mapping that collapses to a point, the edges decide: e1 + e2 along (1, 1, 0).
    Mesh unmapped = triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    Mesh collapsed = unmapped;
    mapTriangle(collapsed, 1, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0});
    const Dir fromEdges = cross(normalize(Dir(1.f, 1.f, 0.f)), Dir::UNIT_Z);
    // A face without area along a line: its edges cancel, and with normals along +Z the axis is (1, 0, 0).
    Mesh degenerate = triangle({0, 0, 0}, {1, 0, 0}, {-1, 0, 0});
    mapTriangle(degenerate, 1, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0});
    for (Case& test : std::vector<Case>{{"unmapped", unmapped, fromEdges},
                                        {"collapsed", collapsed, fromEdges},
                                        {"degenerate", degenerate, Dir(0.f, -1.f, 0.f)}}) {
        MeshNormalSpec* normals = (test.mesh.SpecifyNormals(), test.mesh.GetSpecifiedNormals());
        for (int k = 0; k < 3; ++k) {
            normals->SetNormal(0, k, Point3(0.f, 0.f, 1.f));
        }
        const Stack<Scatter::DistributionTriangle> triangles = buildDistributionTriangles(test.mesh);
        ASSERT_EQ(triangles.size(), 1) << test.what;
        EXPECT_EQ(triangles[0].uvwCount, test.mesh.getNumMaps()) << test.what;
        expectNear(triangles[0].tangents[0], test.tangent, test.what);
    }
}

TEST(ScatterDistribution, MoreThanThreeChannelsLeaveTheInlineStorage) {
    Mesh mesh = triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    mapTriangle(mesh, 4, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    Stack<Scatter::DistributionTriangle> triangles = buildDistributionTriangles(mesh);
    ASSERT_EQ(triangles[0].uvwCount, 5);
    EXPECT_NE(triangles[0].uvws, triangles[0].inlineUvws);
    const Scatter::DistributionTriangle copy = triangles[0];
    EXPECT_NE(copy.uvws, triangles[0].uvws);
    EXPECT_EQ(copy.uvws[4].corners[1], Pos(1.f, 0.f, 0.f));
    Scatter::DistributionTriangle moved = std::move(triangles[0]);
    EXPECT_EQ(moved.uvws[4].corners[1], Pos(1.f, 0.f, 0.f));
    EXPECT_EQ(triangles[0].uvwCount, 0);
}

/// Answers the map's filtering switch as its value.
class FilterTex final : public ForeignTex {
public:
    using ForeignTex::ForeignTex;
    float EvalMono(ShadeContext& context) override { return context.filterMaps ? 0.75f : 0.25f; }
};

ForeignClass<FilterTex> filterTexClass(u"FilterTex", Class_ID(0x7e57, 0x4a20));

class ScatterMaps : public HostTest {};

TEST_F(ScatterMaps, TheDensityMapIsUnfilteredAndTheScaleMapsFiltered) {
    EXPECT_FALSE(makeScatterMap(nullptr, 1));
    auto* const texmap = static_cast<Texmap*>(filterTexClass.Create());
    FixedShadeContext context;
    float alpha = 0.f;
    EXPECT_EQ(makeScatterMap(texmap, 0)->evalMono(context, nullptr, alpha), 0.25f);
    EXPECT_EQ(makeScatterMap(texmap, 1)->evalMono(context, nullptr, alpha), 0.75f);
    EXPECT_EQ(alpha, 1.f);
    // The core asks for grey values only.
    EXPECT_THROW(makeScatterMap(texmap, 1)->evalColor(context, nullptr, alpha), Exception);
    texmap->DeleteThis();
}

TEST_F(ScatterMaps, TheShadeContextAnswersFromTheEngineAndItsViewpoint) {
    FixedShadeContext engine;
    engine.position = Pos(1.f, 2.f, 3.f);
    engine.uv = Vector2(0.5f, 0.5f);
    engine.normal = Dir::UNIT_Y;
    for (const float broken : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        engine.ray.origin = Pos(0.f, broken, 0.f);
        MaxScatterShadeContext context(engine, 1);
        EXPECT_FALSE(context.hasViewpoint);
        EXPECT_EQ(context.CamPos(), Point3(1.f, 2.f, 4.f));
        const Point3 view = context.V();
        EXPECT_NEAR(view.x, -1.f, 1e-6f);
        EXPECT_NEAR(view.y, 0.f, 1e-6f);
        EXPECT_NEAR(view.z, 0.f, 1e-6f);
        EXPECT_EQ(context.ScreenCoord(), IPoint2(320, 240));
        Point2 uv;
        Point2 duv(1.f, 1.f);
        context.ScreenUV(uv, duv);
        EXPECT_EQ(uv, Point2(0.5f, 0.5f));
        EXPECT_EQ(duv, Point2(0.f, 0.f));
    }
    engine.ray.origin = Pos(1.f, 2.f, 13.f);
    MaxScatterShadeContext context(engine, 0);
    EXPECT_TRUE(context.hasViewpoint);
    EXPECT_EQ(context.V(), Point3(0.f, 0.f, -1.f));
    EXPECT_EQ(context.CamPos(), Point3(1.f, 2.f, 13.f));
    EXPECT_EQ(context.Normal(), Point3(0.f, 1.f, 0.f));
    EXPECT_EQ(context.UVW(2), Point3(0.5f, 0.5f, 2.f));
    EXPECT_EQ(context.CurTime(), ip->GetTime());
    EXPECT_FALSE(context.filterMaps);
    EXPECT_EQ(getEngineContext(context), &engine);

    // A surface's coordinates may be anything; the screen's stay whole numbers.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto& [uv, pixel] : {std::pair{Vector2(nan, 0.5f), IPoint2(0, 0)},
                                    std::pair{Vector2(1e30f, -1e30f), IPoint2(1000000000, -1000000000)},
                                    std::pair{Vector2(1.5f, -0.25f), IPoint2(960, -120)}}) {
        engine.uv = uv;
        EXPECT_EQ(MaxScatterShadeContext(engine, 0).ScreenCoord(), pixel);
    }
}

} // namespace
} // namespace Testing
