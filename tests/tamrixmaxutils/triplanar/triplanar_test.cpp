#include "tamrixmaxshared/contract/triplanartex.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/triplanar/triplanartex.h"
#include "tests/support/host/foreignmap.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/material.h>
#include <host/paramblock.h>
#include <host/scenefile.h>

#include <numbers>

using namespace Tamrix;

namespace Testing {
namespace {

using Param = TriplanarTexParam;

class Triplanar : public RenderTest {
protected:
    Texmap& make(const std::string& expression) {
        script("environmentMap = " + expression);
        return updated(*ip->GetEnvironmentMap());
    }

    static Texmap& updated(Texmap& map) {
        Interval valid = FOREVER;
        map.Update(0, valid);
        return map;
    }

    static bool isNear(const Dir& a, const Dir& b) { return length(a - b) < 1e-5f; }
};

TEST_F(Triplanar, TheWeightsFollowTheNormalAndTheBlend) {
    struct Case {
        Dir normal;
        float blend;
        Dir weights;
    };
    const float largest = 0.5f + 0.5f * 1e-6f;
    const float second = 0.6f - 0.5f * (1.f - 1e-6f);
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f}, 0.f, Dir::UNIT_Z},
        {{0.6f, 0.6f, 0.1f}, 0.f, Dir::UNIT_Y},
        {{0.9f, 0.1f, 0.2f}, 0.f, Dir::UNIT_X},
        {{0.f, 0.f, 0.f}, 0.5f, Dir::UNIT_X},
        {{0.2f, 0.3f, 0.5f}, 1.f, {0.2f, 0.3f, 0.5f}},
        {{1.f, 0.6f, 0.f}, 0.5f, Dir(largest, second, 0.f) * (1.f / (largest + second))},
    };
    for (const auto& [normal, blend, weights] : cases) {
        EXPECT_TRUE(isNear(TriplanarTex::getWeights(normal, blend), weights))
            << normal.x << " " << normal.y << " " << normal.z << " at " << blend;
    }
}

TEST_F(Triplanar, RotationsAndProjectionsTurnAsStated) {
    const float quarter = std::numbers::pi_v<float> / 2.f;
    EXPECT_TRUE(isNear(TriplanarTex::getRotation({quarter, 0.f, 0.f}) * Dir::UNIT_Y, Dir::UNIT_Z));
    EXPECT_TRUE(isNear(TriplanarTex::getRotation({0.f, 0.f, quarter}) * Dir::UNIT_X, Dir::UNIT_Y));

    const Dir middle(0.5f, 0.5f, 0.5f);
    const Dir point(0.5f, 0.2f, 0.3f);
    const auto x = TriplanarTex::projectUvws(point, {-1.f, 0.f, 0.f}, middle);
    EXPECT_TRUE(isNear(Dir(x[0]), Dir(0.3f, 0.8f, 1.f))) << "the X projection is mirrored on its negative side";
    EXPECT_TRUE(isNear(Dir(x[1]), Dir(0.5f, 0.8f, 0.7f))) << "a zero component leaves u in the middle";
    const auto y = TriplanarTex::projectUvws(point, {0.f, 1.f, 0.f}, middle);
    EXPECT_TRUE(isNear(Dir(y[1]), Dir(0.f, 0.8f, 0.7f))) << "the Y projection takes the sign of -y";
}

TEST_F(Triplanar, OutsideTheRendererItBlendsItsInputsByTheNormal) {
    Texmap& map = make("TamrixTriplanar()");
    UvwContext point(0);
    point.normal = normalize(Dir(1.f, 1.f, 0.f));
    EXPECT_TRUE(isNear(Dir(toRgb(map.EvalColor(point))), Dir::UNIT_X)) << "map X's colour serves all axes";

    script("environmentMap.onlyTexmapX = off; environmentMap.blend = 1");
    const AColor halves = updated(map).EvalColor(point);
    EXPECT_NEAR(halves.r, 0.5f, 1e-5f);
    EXPECT_NEAR(halves.g, 0.5f, 1e-5f);

    script("environmentMap.texmapY = TamrixColor color:(color 0 0 255); environmentMap.texmapYOn = off");
    EXPECT_NEAR(updated(map).EvalColor(point).g, 0.5f, 1e-5f) << "a switched-off map leaves its colour";
    script("environmentMap.texmapYOn = on");
    EXPECT_NEAR(updated(map).EvalColor(point).b, 0.5f, 1e-5f);
    EXPECT_NEAR(map.EvalMono(point), (1.f / 3.f) * 0.5f + (1.f / 3.f) * 0.5f, 1e-5f);
}

TEST_F(Triplanar, AxesOfNoWeightAreNotEvaluated) {
    Texmap& map = make("TamrixTriplanar onlyTexmapX:off");
    int calls[3] = {};
    std::vector<TargetLock> inputs;
    const ParamID slots[3] = {Param::TEXMAP_X, Param::TEXMAP_Y, Param::TEXMAP_Z};
    for (int axis = 0; axis < 3; ++axis) {
        auto* const input = new ForeignMap;
        inputs.emplace_back(input);
        input->evaluate = [&calls, axis](ShadeContext&) {
            ++calls[axis];
            return AColor(1.f, 1.f, 1.f, 1.f);
        };
        map.GetParamBlock(0)->SetValue(slots[axis], 0, input);
    }
    updated(map);
    const auto evaluateAt = [&map](const Dir& normal) {
        UvwContext point(0);
        point.normal = normal;
        return map.EvalColor(point);
    };
    EXPECT_EQ(evaluateAt(Dir::UNIT_Y), AColor(1.f, 1.f, 1.f, 1.f));
    EXPECT_EQ(calls[0] + calls[2], 0) << "a face along Y sees only the Y projection";
    EXPECT_EQ(calls[1], 1);

    script("environmentMap.blend = 1");
    updated(map);
    evaluateAt(normalize(Dir(1.f, 1.f, 0.f)));
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 2);
    EXPECT_EQ(calls[2], 0) << "the Z axis has no share of a normal in the XY plane";
}

TEST_F(Triplanar, OldScenesKeepTheirFlippedBackside) {
    Texmap& map = make("TamrixTriplanar()");
    IParamBlock2& block = *map.GetParamBlock(0);
    for (const auto& [version, legacy] : {std::pair<DWORD, bool>{20161027, true}, {20161028, false}}) {
        HostStandin::saveAsVersion(block, version);
        const TargetLock loaded(HostStandin::loadObjects(HostStandin::saveObjects({&map})).front());
        IParamBlock2& loadedBlock = *loaded.get()->GetParamBlock(0);
        EXPECT_EQ(loadedBlock.GetInt(Param::FLIP_MAPPING_ON_BACKSIDE) != 0, legacy) << version;
        EXPECT_EQ(loadedBlock.GetInt(Param::SHOW_FLIP_MAPPING_UI) != 0, legacy) << version;
        const Rollouts ui(*loaded.get());
        EXPECT_EQ(ui.param(Param::FLIP_MAPPING_ON_BACKSIDE).isVisible(), legacy) << version;
    }
}

TEST_F(Triplanar, TheRolloutEnablesWhatTheAxesAndTheSpaceUse) {
    const Rollouts ui(make("TamrixTriplanar()"));
    EXPECT_TRUE(ui.control(u"Input maps").isVisible());
    EXPECT_FALSE(ui.param(Param::TEXMAP_Y).isEnabled());
    EXPECT_FALSE(ui.param(Param::COLOR_Z).isEnabled());
    EXPECT_FALSE(ui.param(Param::REFERENCE_NODE).isEnabled());
    EXPECT_FALSE(ui.param(Param::FLIP_MAPPING_ON_BACKSIDE).isVisible());
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/triplanartex.png"));
    }
    ui.param(Param::ONLY_TEXMAP_X).click();
    ui.param(Param::SPACE).choose(u"Reference node space");
    EXPECT_TRUE(ui.param(Param::TEXMAP_Y).isEnabled());
    EXPECT_TRUE(ui.param(Param::COLOR_Z).isEnabled());
    EXPECT_TRUE(ui.param(Param::REFERENCE_NODE).isEnabled());
}

} // namespace
} // namespace Testing
