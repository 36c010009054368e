#include "tamrixlib/common/exception.h"
#include "tamrixmaxshared/contract/roundedgestex.h"
#include "tamrixmaxshared/uvwcontext.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/material.h>
#include <host/paramblock.h>
#include <host/scenefile.h>

using namespace Tamrix;

namespace Testing {
namespace {

using Param = RoundEdgesTexParam;

class RoundEdgesMap : public RenderTest {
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
};

TEST_F(RoundEdgesMap, OutsideTheRendererNothingIsRounded) {
    Texmap& map = make("TamrixRoundEdges radius:5 mapAdditionalBump:(TamrixColor())");
    UvwContext point(0);
    EXPECT_EQ(map.EvalColor(point), AColor(0.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(map.EvalMono(point), 0.f);
    EXPECT_EQ(map.EvalNormalPerturb(point), Point3());
}

TEST_F(RoundEdgesMap, ADamagedExclusionModeStopsTheUpdate) {
    Texmap& map = make("TamrixRoundEdges()");
    map.GetParamBlock(0)->SetValue(Param::EXCLUDE_MODE, 0, 4);
    Interval valid = FOREVER;
    EXPECT_THROW(map.Update(0, valid), Tamrix::Exception);
}

TEST_F(RoundEdgesMap, OldScenesKeepTheAlgorithmTheyWereRenderedWith) {
    Texmap& map = make("TamrixRoundEdges()");
    IParamBlock2& block = *map.GetParamBlock(0);
    const std::pair<DWORD, int> cases[] = {{0, 0}, {1983712, 0}, {1983713, 0}, {1983714, 1}, {1983816, 0}};
    for (const auto& [version, algorithm] : cases) {
        block.SetValue(Param::ALGORITHM, 0, 1 - algorithm);
        HostStandin::saveAsVersion(block, version);
        const TargetLock loaded(HostStandin::loadObjects(HostStandin::saveObjects({&map})).front());
        EXPECT_EQ(loaded.get()->GetParamBlock(0)->GetInt(Param::ALGORITHM), algorithm) << version;
    }
    // Newer blocks are left as they are.
    block.SetValue(Param::ALGORITHM, 0, 1);
    HostStandin::saveAsVersion(block, 1983715);
    const TargetLock loaded(HostStandin::loadObjects(HostStandin::saveObjects({&map})).front());
    EXPECT_EQ(loaded.get()->GetParamBlock(0)->GetInt(Param::ALGORITHM), 1);
}

TEST_F(RoundEdgesMap, TheRolloutOffersSamplesAndExclusionsOnlyToThePreciseAlgorithm) {
    const Rollouts ui(make("TamrixRoundEdges excludeMode:2"));
    EXPECT_TRUE(ui.control(u"NOTE: Rounded corners can blend separate objects and mesh elements only in precise mode.")
                    .isVisible());
    EXPECT_TRUE(ui.param(Param::SAMPLES).isEnabled());
    EXPECT_TRUE(ui.control(6888).isEnabled());
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/roundedgestex.png"));
    }
    ui.param(Param::ALGORITHM, 1).click();
    ui.param(Param::MAP_ON_ADDITIONAL).click();
    EXPECT_FALSE(ui.param(Param::SAMPLES).isEnabled());
    EXPECT_FALSE(ui.param(Param::EXCLUDE_MODE).isEnabled());
    EXPECT_FALSE(ui.control(6888).isEnabled());
    EXPECT_FALSE(ui.param(Param::MAP_STRENGTH_ADDITIONAL).isEnabled());
}

} // namespace
} // namespace Testing
