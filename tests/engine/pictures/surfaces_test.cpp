#include "tests/support/engine/enginetest.h"

#include <engine/renderelement.h>
#include <engine/uvmapper.h>

using namespace Tamrix;

namespace Testing {
namespace {

class Surfaces : public EngineTest {
protected:
    /// What the function answers at the centre of each pixel.
    Picture probe(Function<Rgb(IShadeContext&)> function) {
        RenderElementData element;
        element.pass = RenderPass::MAP;
        element.filtering = false;
        element.map = functionMap(std::move(function));
        frameBuffer.removeElements();
        frameBuffer.addElement(element);
        render(1);
        return getChannel(0);
    }

    static DisplacementEntry displacementBy(Function<Rgb(IShadeContext&)> function, const float maximum) {
        DisplacementEntry entry;
        entry.map = functionMap(std::move(function));
        entry.maximum = maximum;
        return entry;
    }
};

Rgb showPosition(IShadeContext& context) {
    return Rgb(context.getPosition());
}

TEST_F(Surfaces, ShadeContextDescribesTheHit) {
    // Turned over, and 4 by 2 units wide; the pixel (9, 10) looks at the point (0.375, 0.625, 1).
    addSquare(diffuseMtl(1.f), AffineTm::fromColumns({2.f, 0.f, 0.f}, -Dir::UNIT_Y, -Dir::UNIT_Z, {0.f, 0.f, 1.f}),
              fakeNode(1));
    const struct {
        const char* name;
        Function<Rgb(IShadeContext&)> query;
        Rgb expected;
    } cases[] = {
        {"position", showPosition, {0.375f, 0.625f, 1.f}},
        {"normal", [](IShadeContext& c) { return Rgb(c.getShadingNormal()); }, {0.f, 0.f, 1.f}},
        {"backside",
         [](IShadeContext& c) { return Rgb(c.isBacksideHit(), c.getNode() == fakeNode(1), float(c.getFaceIndex())); },
         {1.f, 1.f, 0.f}},
        {"uvw", [](IShadeContext& c) { return Rgb(c.getUvw(1)); }, {0.59375f, 0.1875f, 0.f}},
        {"missing channel", [](IShadeContext& c) { return Rgb(c.getUvw(7)); }, {0.f, 0.f, 0.f}},
        {"footprint",
         [](IShadeContext& c) { return Rgb(c.getUvwFootprint(1) * c.getPixelWorldRatio(1.f)); },
         {1.f / 16.f, 1.f / 8.f, 0.f}},
        {"tangents", [](IShadeContext& c) { return Rgb(c.getUvwTangents(1) * Dir(1.f, 1.f, 0.f)); }, {4.f, -2.f, 0.f}},
        {"barycentric", [](IShadeContext& c) { return Rgb(c.getBarycentricCoords()); }, {0.40625f, 0.40625f, 0.1875f}},
        {"gradient", [](IShadeContext& c) { return Rgb(c.getObjectGradient()); }, {0.1875f, -0.625f, 0.f}},
        {"image",
         [](IShadeContext& c) { return Rgb(c.getImagePosition().x, c.getImagePosition().y, 0.f); },
         {9.5f, 10.5f, 0.f}},
        {"scene", [](IShadeContext& c) { return Rgb(c.getSceneBounds().max); }, {2.f, 1.f, 1.f}},
    };
    for (const auto& [name, query, expected] : cases) {
        EXPECT_TRUE(isNear(probe(query).at(9, 10), expected, 1e-3f)) << name;
    }

    const Picture backdrop = probe([](IShadeContext& c) {
        const Vector2 uv = UvMapper::computeScreenEnviroUv(c, 100.f, Vector2(0.5f), Vector2::ONE);
        return Rgb(uv.x, uv.y, c.isRayUnbounded());
    });
    EXPECT_TRUE(isNear(backdrop.at(0, 15), Rgb(33.f / 64.f, 63.f / 64.f, 1.f), 1e-4f));
}

TEST_F(Surfaces, NormalsAreInterpolatedAndFollowAStretch) {
    IGeometryGroup& group = scene.getGeometryGroup(0);
    group.getPositions(0) = {{-9.f, -9.f, 0.f}, {9.f, -9.f, 0.f}, {0.f, 9.f, 0.f}};
    group.getNormals(0) = {EncodedNormal::encode(Dir(1.f, 0.f, 1.f))};
    TriangleData triangle;
    triangle.vertices = {0, 1, 2};
    triangle.normals = {0, 0, 0};
    group.addPrimitive(triangle);
    triangle.vertices = {0, 1, 77};
    group.addPrimitive(triangle);
    addInstance(group, lightMtl(1.f), AffineTm::scale(Dir(4.f, 1.f, 3.f)));
    EXPECT_TRUE(isNear(probe([](IShadeContext& c) { return Rgb(c.getShadingNormal()); }).center(), Rgb(0.6f, 0.f, 0.8f),
                       1e-4f));
}

TEST_F(Surfaces, DisplacementMovesTheSurfaceAndCutsBelowTheWaterLevel) {
    DisplacementEntry bowl = displacementBy([](IShadeContext& c) { return Rgb(sqr(c.getUvw(1).x)); }, 2.f);
    bowl.minimum = 1.f;
    bowl.waterLevel = 0.25f;
    bowl.sizeOverride = DisplacementSize{DisplacementSizeType::WORLD, 0.05f};
    Testing::addSquare(scene.getGeometryGroup(0), bowl);
    addInstance(scene.getGeometryGroup(0), diffuseMtl(1.f));

    const Picture picture = probe(showPosition);
    for (int x = 8; x < 12; ++x) {
        EXPECT_NEAR(picture.at(x, 6).b, 1.f + sqr((float(x) - 3.5f) / 8.f), 1e-3f);
    }
    EXPECT_NEAR(picture.at(6, 6).a, 0.f, 1e-6f);
    const Rgb normal = probe([](IShadeContext& c) { return Rgb(c.getShadingNormal()); }).at(10, 6);
    EXPECT_NEAR(-normal.r / normal.b, 6.5f / 8.f, 0.02f);
}

TEST_F(Surfaces, DisplacedCubeStaysClosedAtItsHardEdges) {
    addCube(scene.getGeometryGroup(0), displacementBy([](IShadeContext&) { return Rgb::WHITE; }, 0.5f));
    addInstance(scene.getGeometryGroup(0), NativeMtlData(), AffineTm::scale(Dir(1.f, 0.2f, 1.f)));
    const Picture heights = probe(showPosition);
    EXPECT_NEAR(heights.at(13, 8).b, 1.5f, 1e-4f);

    scene.setEnvironment(1.f);
    camera.transform = AffineTm();
    camera.projectionType = ProjectionType::SPHERICAL;
    EXPECT_EQ(render(64).mean().g, 0.f);
}

TEST_F(Surfaces, VectorDisplacementMovesSideways) {
    DisplacementEntry shift = displacementBy([](IShadeContext&) { return Rgb(1.f, -0.5f, 0.f); }, 0.5f);
    shift.vectorMode = VectorDisplacement::TANGENT_SPACE;
    shift.uvwChannel = 1;
    Testing::addSquare(scene.getGeometryGroup(0), shift);
    addInstance(scene.getGeometryGroup(0), lightMtl(1.f));
    EXPECT_LT(distance(render().centroid(), Vector2(10.f, 7.f)), 0.01f);
}

} // namespace
} // namespace Testing
