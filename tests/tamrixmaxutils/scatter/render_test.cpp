#include "tests/support/render/rendertest.h"
#include "tests/tamrixmaxutils/scatter/testscatter.h"

#include "tamrixmaxshared/contract/scatter.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/shadecontext.h>
#include <host/shape.h>

using namespace Tamrix;
using testing::IsEmpty;

namespace Testing {
namespace {

using Param = ScatterParam;

/// Grey by where the point lies: black left of X = 0, white right of it.
class HalfTex final : public ForeignTex {
public:
    using ForeignTex::ForeignTex;

    AColor EvalColor(ShadeContext& context) override {
        const float grey = EvalMono(context);
        return {grey, grey, grey};
    }
    float EvalMono(ShadeContext& context) override { return context.P().x < 0.f ? 0.f : 1.f; }
};

ForeignClass<HalfTex> halfTexClass(u"HalfTex", Class_ID(0x7e57, 0x4a1f));

/// Glowing white pebbles of 4 units over a black ground of 100 units, seen from above on black.
class ScatterRender : public RenderTest {
protected:
    ScatterRender() {
        request.width = request.height = 48;
        script(R"(
            r.bg_color = color 0 0 0
            r.main_passLimit = 2
            Plane name:"Ground" length:100 width:100 lengthsegs:4 widthsegs:4 material:(TamrixMtl levelDiffuse:0)
            Box name:"Room" length:100 width:100 height:20 pos:[0,0,10] material:(TamrixMtl levelDiffuse:0) isHidden:true
            Box name:"Pebble" length:4 width:4 height:4 pos:[0,0,500] isHidden:true material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 255 255 255))
            viewport.setCamera (Freecamera pos:[0,0,300] fov:24))");
        SplineShape* const shape = new SplineShape();
        SplineShape::Spline& line = shape->splines.emplace_back();
        line.knots = {{Point3(-40.f, -40.f, 0.f)}, {Point3(40.f, -40.f, 0.f)}, {Point3(40.f, 40.f, 0.f)}};
        ip->CreateObjectNode(shape, u"Path");
        node(u"Path").Hide(TRUE);
    }

    TestScatter& scatterOn(const MCHAR* ground, const int type) {
        TestScatter& scatter = createTestScatter();
        IParamBlock2& block = scatter.getBlock();
        INode* nodes[] = {&node(ground), &node(u"Pebble")};
        const float one = 1.f;
        block.Append(Param::DISTRIBUTION_OBJECTS, 1, &nodes[0]);
        block.Append(Param::DISTRIBUTION_OBJECTS_DENSITY, 1, &one);
        block.Append(Param::SCATTERED_OBJECTS, 1, &nodes[1]);
        block.Append(Param::SCATTERED_OBJECTS_FREQUENCY, 1, &one);
        block.SetValue(Param::SCATTER_TYPE, 0, type);
        block.SetValue(Param::SURFACE_COUNT, 0, 60);
        block.SetValue(Param::VOLUME_COUNT, 0, 60);
        block.SetValue(Param::SPLINE_SPACING, 0, 10.f);
        // Jitter on the grids and the line, so that every kind depends on its seed.
        block.SetValue(Param::SPLINE_JITTER, 0, 1.f);
        block.SetValue(Param::UVJITTER_X, 0, 0.5f);
        return scatter;
    }

    /// Pixels of a glowing pebble, left and right of the middle; a pebble whose centre lies just right of X = 0
    /// reaches into the two columns left of it.
    static std::pair<int, int> litPixels(const Picture& picture) {
        std::pair<int, int> counts;
        const int middle = picture.pixels.width() / 2;
        for (int y = 0; y < picture.pixels.height(); ++y) {
            for (int x = 0; x < picture.pixels.width(); ++x) {
                if (picture.at(x, y).g > 0.2f && (x < middle - 2 || x >= middle)) {
                    ++(x < middle ? counts.first : counts.second);
                }
            }
        }
        return counts;
    }
};

TEST_F(ScatterRender, EveryKindOfScatterRendersAndRepeatsForItsSeed) {
    struct Case {
        const MCHAR* ground;
        int type;
        int surfaceType;
    };
    for (const Case& test : {Case{u"Ground", ScatterType::SURFACE, 26}, Case{u"Ground", ScatterType::SURFACE, 27},
                             Case{u"Room", ScatterType::VOLUME, 26}, Case{u"Path", ScatterType::SPLINE, 26}}) {
        TestScatter& scatter = scatterOn(test.ground, test.type);
        scatter.getBlock().SetValue(Param::SURFACE_TYPE, 0, test.surfaceType);
        const Picture first = render();
        EXPECT_THAT(reports(), IsEmpty());
        const auto [left, right] = litPixels(first);
        EXPECT_GT(left + right, 20) << test.type << " " << test.surfaceType;
        EXPECT_EQ(scatter.getModelCount(), 1);
        EXPECT_TRUE(render() == first) << test.type << " " << test.surfaceType;
        scatter.getBlock().SetValue(Param::SEED, 0, 2);
        EXPECT_FALSE(render() == first) << test.type << " " << test.surfaceType;
        script("delete (getNodeByName \"Scatter\")");
    }
}

TEST_F(ScatterRender, AHalfBlackDensityMapEmptiesThatHalf) {
    TestScatter& scatter = scatterOn(u"Ground", ScatterType::SURFACE);
    scatter.getBlock().SetValue(Param::SURFACE_COUNT, 0, 200);
    const auto [leftBefore, rightBefore] = litPixels(render());
    EXPECT_GT(leftBefore, 20);
    EXPECT_GT(rightBefore, 20);

    scatter.getBlock().SetValue(Param::DISTRIBUTION_OBJECT_DENSITY_MAP, 0, static_cast<Texmap*>(halfTexClass.Create()));
    const auto [left, right] = litPixels(render());
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 20);
    EXPECT_NEAR(scatter.getInstanceCount(), 100, 25);
}

} // namespace
} // namespace Testing
