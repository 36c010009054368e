#include "tamrixlib/platform/systeminfo.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/renderelements/genericrenderelement.h"
#include "tamrixmax/renderelements/maskmaps.h"
#include "tests/support/render/rendertest.h"

#include <engine/framebuffer.h>
#include <engine/library.h>
#include <host/interface.h>
#include <host/renderelement.h>

using namespace Tamrix;

namespace Testing {
namespace {

class Passes : public RenderTest {
protected:
    void add(const std::string& expression) {
        script("e = " + expression + "; (maxOps.getCurRenderElementMgr()).addRenderElement e");
    }

    static float brightest(const Picture& picture) {
        return std::max_element(picture.pixels.begin(), picture.pixels.end(),
                                [](const Rgb& a, const Rgb& b) { return a.g < b.g; })
            ->g;
    }
};

// A ball of radius 20 at the origin, seen from 150 above; it moves 10 along X between frames 0 and 1.
constexpr const char* MOVING_BALL = R"(
    r.bg_source = 1; r.bg_color = color 0 0 0
    ball = Sphere radius:20 segs:64 material:(Standardmaterial diffuse:(color 200 200 200))
    other = Sphere radius:5 pos:[0,28,0] material:(Standardmaterial diffuse:(color 200 200 200))
    animate on (at time 0 ball.pos = [0,0,0]; at time 160 ball.pos = [10,0,0])
    Omnilight pos:[0,0,300]
    viewport.setCamera (Freecamera fov:30 pos:[0,0,150]))";

TEST_F(Passes, GeometryAndMaskElementsShowWhatTheyStandFor) {
    script(MOVING_BALL);
    add("TESSENTIAL_Direct()");
    add("TMasking_Mask nodesMonoOn:true nodesMono:#(ball)");
    add("TGeometry_ZDepth minZ:100 maxZ:200");
    add("TGeometry_NormalsShading()");
    add("TGeometry_Velocity mode:0");
    render();
    EXPECT_THAT(reports(), testing::IsEmpty());

    const Picture direct = getChannel(0);
    const Picture mask = getChannel(1);
    const Picture depth = getChannel(2);
    const Picture normals = getChannel(3);
    const Picture velocity = getChannel(4);
    const Pixel background(1, 1);

    EXPECT_GT(direct.center().g, 0.1f);
    EXPECT_TRUE(isNear(mask.center(), Rgb(1.f), 1e-3f)) << "the listed ball";
    EXPECT_TRUE(isNear(mask.at(background.x, background.y), Rgb(0.f), 1e-3f)) << "the background";
    EXPECT_LT(average(mask.at(16, 28)), 0.1f) << "the small ball is not listed";
    EXPECT_GT(direct.at(16, 28).g, 0.05f) << "but lit";

    // The ball's top is 130 away from the camera.
    EXPECT_NEAR(depth.center().g, 0.7f, 0.02f);
    EXPECT_NEAR(depth.at(background.x, background.y).g, 0.f, 1e-3f);

    EXPECT_TRUE(isNear(normals.center(), Rgb(0.5f, 0.5f, 1.f), 0.02f)) << "facing the camera";
    EXPECT_GT(normals.at(22, 16).r, 0.75f) << "facing +X on the right";
    EXPECT_LT(normals.at(10, 16).r, 0.25f) << "facing -X on the left";

    EXPECT_GT(velocity.center().r, 0.f) << "moving along +X";
    EXPECT_NEAR(velocity.center().g, 0.f, 1e-3f);
    EXPECT_NEAR(velocity.center().b, 0.f, 1e-3f);
    EXPECT_NEAR(velocity.at(16, 28).r, 0.f, 1e-3f) << "the small ball stands still";
}

TEST_F(Passes, TheStampShowsItsTextAndBloomAndGlareSpreadABrightPixel) {
    add("TInfo_RenderStamp()");
    add("TShading_BloomGlare()");
    request.width = 64;
    request.height = 64;
    render(R"(
        r.bg_source = 1; r.bg_color = color 0 0 0; r.bloomGlare_enabled = true
        Sphere radius:1.5 material:(TamrixMtl levelDiffuse:0 levelSelfIllum:50 colorSelfIllum:(color 255 255 255))
        viewport.setCamera (Freecamera fov:30 pos:[0,0,150]))");

    const Picture stamp = getChannel(0);
    EXPECT_GT(brightest(stamp), 0.9f);
    EXPECT_EQ(stamp.at(10, 50).g, 0.f) << "the stamp lies along the bottom";
    float inked = 0.f;
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 12; ++y) {
            inked += stamp.at(x, y).g > 0.5f ? 1.f : 0.f;
        }
    }
    EXPECT_GT(inked, 20.f) << "strokes of letters";

    const Picture beauty = getChannel(BEAUTY_CHANNEL);
    const Picture spread = getChannel(1);
    EXPECT_LT(beauty.at(32, 24).g, 1e-3f);
    EXPECT_GT(spread.at(32, 24).g, 10.f * beauty.at(32, 24).g + 1e-4f) << "a halo around the bright ball";
}

TEST_F(Passes, DepthFromTheCameraRangeNeedsACamera) {
    add("TGeometry_ZDepth minZ:1 maxZ:2 useCameraEnvironmentRange:true");
    auto& depth = dynamic_cast<RenderElement&>(*ip->GetCurRenderElementMgr()->GetRenderElement(0));
    script("cam = Freecamera nearrange:120 farrange:180 pos:[0,0,150]");
    RenderParams params;
    RenderElementData data;
    depth.getAdditionalSettings(params, data);
    EXPECT_EQ(std::pair(data.zMin, data.zMax), std::pair(1.f, 2.f)) << "a view without a camera";
    params.cameraNode = &node(u"Camera001");
    depth.getAdditionalSettings(params, data);
    EXPECT_EQ(std::pair(data.zMin, data.zMax), std::pair(120.f, 180.f));
}

TEST_F(Passes, MaskConditionsMixAsTheirModeSays) {
    INode* const listed = reinterpret_cast<INode*>(0x1000);
    INode* const other = reinterpret_cast<INode*>(0x2000);
    struct Case {
        MaskConditions set;
        int materialId;
        int objectId;
        INode* node;
        float expected;
    };
    const ExcludedNodes onlyListed({listed}, true);
    const ExcludedNodes allButListed({listed}, false);
    const Case cases[] = {
        {{{}, -1, -1, true}, 2, 5, other, 0.f},
        {{{}, -1, 5, true}, 2, 5, other, 1.f},
        {{{}, -1, 5, true}, 2, 4, other, 0.f},
        {{{}, 2, 5, false}, 2, 5, other, 1.f},
        {{{}, 2, 5, false}, 3, 5, other, 0.f},
        {{onlyListed, -1, -1, true}, 0, 0, listed, 1.f},
        {{onlyListed, -1, -1, true}, 0, 0, other, 0.f},
        {{allButListed, -1, -1, true}, 0, 0, other, 1.f},
        {{allButListed, 2, -1, false}, 2, 0, listed, 0.f},
        // Switched-off IDs are compared as well.
        {{onlyListed, -1, -1, true}, -1, 0, other, 1.f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.set.evaluate(c.materialId, c.objectId, c.node), c.expected)
            << c.set.materialId << " " << c.set.objectId << " " << c.set.isUnion;
    }
}

TEST_F(Passes, WireColourAndTexmapElementsPaintTheObjectsThatTheyStandFor) {
    script(MOVING_BALL);
    script("ball.wirecolor = color 255 0 0; other.wirecolor = color 0 0 255");
    script("green = Checker color1:(color 0 255 0) color2:(color 0 255 0)");
    add("TMasking_WireColor()");
    add("TTexmap texmap:green excludedObjects:#(other)");
    add("TTexmap elementName:\"Without a map\"");
    add("TTexmap texmap:green overrideBackground:true overrideBackgroundColor:(color 0 0 255)");
    render();
    EXPECT_THAT(reports(), testing::IsEmpty());
    ASSERT_EQ(core().getFrameBuffer().getChannelCount(), 3) << "no pass without a map";

    const Picture wire = getChannel(0);
    const Pixel small(16, 28);
    const Rgb smallBall = wire.at(small.x, small.y);
    EXPECT_TRUE(isNear(wire.center(), Rgb(1.f, 0.f, 0.f), 0.02f)) << "the ball's wire colour";
    EXPECT_GT(smallBall.b, 0.5f) << "the small ball's";
    EXPECT_NEAR(smallBall.r + smallBall.g, 0.f, 1e-3f);
    EXPECT_TRUE(isNear(wire.at(1, 1), Rgb(0.f), 1e-3f)) << "a black background";

    // Without an override, rays that leave the scene see the map too.
    const Picture texmap = getChannel(1);
    EXPECT_TRUE(isNear(texmap.center(), Rgb(0.f, 1.f, 0.f), 0.02f)) << "the map";
    EXPECT_NEAR(texmap.at(small.x, small.y).g, 1.f - smallBall.b, 0.02f) << "the small ball is left out, black";
    EXPECT_TRUE(isNear(texmap.at(1, 1), Rgb(0.f, 1.f, 0.f), 0.02f));

    const Picture overridden = getChannel(2);
    EXPECT_TRUE(isNear(overridden.center(), Rgb(0.f, 1.f, 0.f), 0.02f));
    EXPECT_TRUE(isNear(overridden.at(1, 1), Rgb(0.f, 0.f, 1.f), 0.02f)) << "the background's own colour";
}

TEST_F(Passes, TheDebuggingElementWritesTheComputersName) {
    const TextTexmap map;
    EXPECT_EQ(map.getShader().getText(), u"Computer: " + getComputerName() + u", Tamrix " + Library::getLibVersion());
    EXPECT_GT(map.getShader().getInk({TextShader::MARGIN + 1.f, TextShader::MARGIN + 7.f}) +
                  map.getShader().getInk({TextShader::MARGIN + 3.f, TextShader::MARGIN + 1.f}),
              0.f)
        << "the C";
    EXPECT_EQ(map.getShader().getInk({500.f, 500.f}), 0.f);
}

TEST_F(Passes, AVelocityElementSaysWhyItHasNoPass) {
    add("TGeometry_Velocity()");
    RenderElement& velocity = dynamic_cast<RenderElement&>(*ip->GetCurRenderElementMgr()->GetRenderElement(0));
    RenderParams params;
    RenderElementData data;
    data.pass = RenderPass::VELOCITY;
    params.interactive = true;
    velocity.getAdditionalSettings(params, data);
    EXPECT_FALSE(data.pass);
    EXPECT_THAT(reports(), testing::ElementsAre(isWarning(47, "not supported in interactive renderer")));

    params.interactive = false;
    data.pass = RenderPass::VELOCITY;
    velocity.getAdditionalSettings(params, data);
    EXPECT_FALSE(data.pass);
    EXPECT_THAT(reports(), testing::ElementsAre(isWarning(42, "cannot be combined with motion blur")));

    params.motionBlur.velocityOnly = true;
    data.pass = RenderPass::VELOCITY;
    velocity.getAdditionalSettings(params, data);
    EXPECT_TRUE(data.pass);
    EXPECT_EQ(data.velocityMode, VelocityMode::CAMERA);
    EXPECT_THAT(reports(), testing::IsEmpty());
}

} // namespace
} // namespace Testing
