#include "tamrixmaxshared/contract/uvwrandomizertex.h"
#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/uvwrandomizer/uvwrandomizertex.h"
#include "tests/support/host/foreignmap.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <engine/uvwrandomizershader.h>

#include <numbers>

using namespace Tamrix;

namespace Testing {
namespace {

using Param = UvwRandomizerTexParam;

class UvwRandomizer : public RenderTest {
protected:
    UvwRandomizer() {
        // Shows the coordinates of channel 1 that it is evaluated at.
        coordinates->evaluate = [](ShadeContext& context) {
            const Point3 uvw = context.UVW(1);
            return AColor(uvw.x, uvw.y, uvw.z, 1.f);
        };
    }

    Texmap& make(const std::string& expression) {
        script("environmentMap = " + expression);
        return *ip->GetEnvironmentMap();
    }

    static Point3 evaluate(Texmap& map, const Point3& uvw = {0.5f, 0.5f, 0.f}) {
        Interval valid = FOREVER;
        map.Update(0, valid);
        UvwContext point(0);
        point.uvws = {toPos(uvw)};
        const AColor color = map.EvalColor(point);
        return {color.r, color.g, color.b};
    }

    ForeignMap* coordinates = new ForeignMap;
    TargetLock kept{coordinates};
};

TEST_F(UvwRandomizer, SeedsAreMixedAsScenesStoreThem) {
    const std::pair<int, std::uint64_t> cases[] = {{0, 0}, {1, 1954763057}, {42, 0x2BE06CA0}, {9999, 0x5CC7D7E3}};
    for (const auto& [seed, mixed] : cases) {
        EXPECT_EQ(UvwRandomizerTex::mixSeed(seed), mixed) << seed;
    }
}

TEST_F(UvwRandomizer, WithoutAnInputItIsBlackAndFlatAndShowsNothing) {
    Texmap& map = make("TamrixUvwRandomizer()");
    Interval valid = FOREVER;
    map.Update(0, valid);
    UvwContext point(0);
    EXPECT_EQ(map.EvalColor(point), AColor(0.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(map.EvalMono(point), 0.f);
    EXPECT_EQ(map.EvalNormalPerturb(point), Point3());
    EXPECT_EQ(map.SupportTexDisplay(), FALSE);
}

TEST_F(UvwRandomizer, ItsInputSeesMovedTurnedAndScaledCoordinates) {
    Texmap& map = make("TamrixUvwRandomizer()");
    map.SetSubTexmap(0, coordinates);
    IParamBlock2& block = *map.GetParamBlock(0);
    EXPECT_TRUE(evaluate(map, {0.7f, 0.2f, 3.f}).Equals(Point3(0.7f, 0.2f, 3.f), 1e-6f)) << "a new map changes nothing";

    block.SetValue(Param::U_OFFSET_FROM, 0, 0.25f);
    block.SetValue(Param::U_OFFSET_TO, 0, 0.25f);
    block.SetValue(Param::U_SCALE_FROM, 0, 2.f);
    block.SetValue(Param::U_SCALE_TO, 0, 2.f);
    // Scaled about the middle of the square, then moved.
    EXPECT_TRUE(evaluate(map, {0.7f, 0.2f, 3.f}).Equals(Point3(1.15f, 0.2f, 3.f), 1e-6f));
    block.SetValue(Param::LOCK_SCALE, 0, TRUE);
    EXPECT_TRUE(evaluate(map, {0.7f, 0.2f, 3.f}).Equals(Point3(1.15f, -0.1f, 3.f), 1e-6f));

    block.SetValue(Param::U_SCALE_FROM, 0, 1.f);
    block.SetValue(Param::U_SCALE_TO, 0, 1.f);
    block.SetValue(Param::U_OFFSET_FROM, 0, 0.f);
    block.SetValue(Param::U_OFFSET_TO, 0, 0.f);
    block.SetValue(Param::W_ROTATION_FROM, 0, std::numbers::pi_v<float> / 2.f);
    block.SetValue(Param::W_ROTATION_TO, 0, std::numbers::pi_v<float> / 2.f);
    EXPECT_TRUE(evaluate(map, {1.f, 0.5f, 0.f}).Equals(Point3(0.5f, 1.f, 0.f), 1e-6f)) << "a quarter turn";
}

TEST_F(UvwRandomizer, AStepAllowsOnlyItsMultiplesWithinTheRange) {
    UvwRandomizerShader::Range quarterTurns{0.f, 2.f * std::numbers::pi_v<float>, std::numbers::pi_v<float> / 2.f};
    for (const float fraction : {0.f, 0.1f, 0.3f, 0.5f, 0.77f, 0.99f}) {
        const float turns = quarterTurns.pick(fraction) / (std::numbers::pi_v<float> / 2.f);
        EXPECT_NEAR(turns, std::round(turns), 1e-5f) << fraction;
        EXPECT_LE(turns, 4.f + 1e-5f);
    }
    // A range without a multiple keeps to the end nearest to the multiple.
    EXPECT_FLOAT_EQ((UvwRandomizerShader::Range{0.1f, 0.2f, 1.f}.pick(0.7f)), 0.1f);
    EXPECT_FLOAT_EQ((UvwRandomizerShader::Range{0.6f, 0.9f, 1.f}.pick(0.8f)), 0.9f);
    const UvwRandomizerShader::Range plain{-1.f, 1.f, 0.f};
    EXPECT_FLOAT_EQ(plain.pick(0.25f), -0.5f);
}

TEST_F(UvwRandomizer, OffsetsDependOnTheHashAndTheSeedOnly) {
    UvwRandomizerShader shader;
    shader.ranges[UvwRandomizerShader::U_OFFSET] = {0.f, 1.f, 0.f};
    shader.ranges[UvwRandomizerShader::V_OFFSET] = {0.f, 1.f, 0.f};
    const Pos middle(0.5f, 0.5f, 0.f);
    EXPECT_EQ(shader.getUvw(middle, 7), shader.getUvw(middle, 7));
    EXPECT_NE(shader.getUvw(middle, 7).x, shader.getUvw(middle, 8).x);
    EXPECT_NE(shader.getUvw(middle, 7).x, shader.getUvw(middle, 7).y) << "each range draws its own number";

    // Under the host's context the hash comes from the node and the seed.
    Texmap& map = make("TamrixUvwRandomizer seed:3");
    map.SetSubTexmap(0, coordinates);
    map.GetParamBlock(0)->SetValue(Param::U_OFFSET_TO, 0, 1.f);
    const Point3 first = evaluate(map);
    EXPECT_EQ(evaluate(map), first);
    EXPECT_GE(first.x, 0.5f);
    EXPECT_LT(first.x, 1.5f);
    script("environmentMap.seed = 4");
    EXPECT_NE(evaluate(map), first);
}

TEST_F(UvwRandomizer, TheRolloutLeavesOutTheSeedOfIdModesAndALockedVScale) {
    const Rollouts ui(make("TamrixUvwRandomizer()"));
    EXPECT_TRUE(ui.control(u"W rotation:").isVisible());
    EXPECT_TRUE(ui.param(Param::SEED).isEnabled());
    EXPECT_TRUE(ui.param(Param::V_SCALE_FROM).isEnabled());
    EXPECT_EQ(ui.param(Param::W_ROTATION_STEP).tooltip(),
              u"Using non-zero step restricts the possible random rotations/translations/scales to just multiples of "
              u"the value. This can be used for example to randomly rotate texture only by multiples of 90 degrees.");
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/uvwrandomizertex.png"));
    }
    ui.param(Param::MODE).choose(u"Material GBuffer ID");
    ui.param(Param::LOCK_SCALE).click();
    EXPECT_FALSE(ui.param(Param::SEED).isEnabled());
    EXPECT_TRUE(ui.field(Param::SEED).isEnabled()) << "only the seed's arrows are greyed";
    EXPECT_TRUE(ui.control(u"Seed:").isEnabled());
    EXPECT_FALSE(ui.param(Param::V_SCALE_TO).isEnabled());
    EXPECT_FALSE(ui.field(Param::V_SCALE_TO).isEnabled());
    ui.param(Param::MODE).choose(u"Mesh Element");
    EXPECT_TRUE(ui.param(Param::SEED).isEnabled());
}

} // namespace
} // namespace Testing
