#include "tamrixlib/common/exception.h"
#include "tamrixmaxshared/contract/aotex.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/aotex/aotex.h"
#include "tamrixmaxutils/framework/overridableshadecontext.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/material.h>
#include <host/paramblock.h>
#include <host/scenefile.h>

using namespace Tamrix;

namespace Testing {
namespace {

using Param = AoTexParam;

/// A point of the material editor's sample.
class EditorSample final : public OverridableMaxShadeContext {
public:
    explicit EditorSample(UvwContext& point) : OverridableMaxShadeContext(point) {}
    BOOL InMtlEditor() override { return TRUE; }
};

class AoMap : public RenderTest {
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

TEST_F(AoMap, SpreadAndDirectionalityGiveTheStatedPowers) {
    const std::pair<float, float> exponents[] = {
        {-1.f, 21.f}, {-0.5f, 1.625f}, {0.f, 1.f}, {0.5f, 1.f / 6.f}, {1.f, 1.f / 21.f}};
    for (const auto& [spread, exponent] : exponents) {
        EXPECT_FLOAT_EQ(AoTex::getColorExponent(spread), exponent) << spread;
    }
    const std::pair<float, float> concentrations[] = {{0.f, 0.f}, {0.5f, 0.9755859f}, {1.f, 999.f}};
    for (const auto& [directionality, concentration] : concentrations) {
        EXPECT_FLOAT_EQ(AoTex::getRayConcentration(directionality), concentration) << directionality;
    }
}

TEST_F(AoMap, WithoutRaysThePointIsOccludedAndTheEditorShowsAPattern) {
    Texmap& map = make("TamrixAO colorOccluded:(color 255 0 0) colorUnoccluded:(color 0 0 255)");
    UvwContext point(0);
    EXPECT_EQ(map.EvalColor(point), AColor(1.f, 0.f, 0.f, 1.f));
    EXPECT_FLOAT_EQ(map.EvalMono(point), 1.f / 3.f);
    EXPECT_EQ(map.EvalNormalPerturb(point), Point3());

    const std::pair<Pos, AColor> editor[] = {{{0.5f, 0.5f, 0.f}, {0.f, 0.f, 1.f, 1.f}},
                                             {{0.f, 0.5f, 0.f}, {1.f, 0.f, 0.f, 1.f}},
                                             {{0.5f, 1.f, 0.f}, {1.f, 0.f, 0.f, 1.f}},
                                             {{0.75f, 0.5f, 0.f}, {0.5f, 0.f, 0.5f, 1.f}}};
    for (const auto& [uvw, expected] : editor) {
        point.uvws = {uvw};
        EditorSample sample(point);
        EXPECT_EQ(map.EvalColor(sample), expected) << uvw.x << " " << uvw.y;
    }

    // A switched-off map leaves its colour; the switches count at the start of the animation only.
    script("environmentMap.texmapOccluded = TamrixColor color:(color 0 255 0)");
    EXPECT_EQ(updated(map).EvalColor(point), AColor(0.f, 1.f, 0.f, 1.f));
    script("environmentMap.texmapOccludedOn = off");
    EXPECT_EQ(updated(map).EvalColor(point), AColor(1.f, 0.f, 0.f, 1.f));
}

TEST_F(AoMap, ADamagedExclusionModeStopsTheUpdate) {
    Texmap& map = make("TamrixAO()");
    map.GetParamBlock(0)->SetValue(Param::EXCLUDE_MODE, 0, 7);
    Interval valid = FOREVER;
    EXPECT_THROW(map.Update(0, valid), Tamrix::Exception);
}

TEST_F(AoMap, ScenesFromBeforeTheNormalModeKeepTheirSide) {
    Texmap& map = make("TamrixAO()");
    IParamBlock2& block = *map.GetParamBlock(0);
    block.SetValue(Param::OLD_INSIDE, 0, TRUE);
    const std::pair<DWORD, int> cases[] = {{0, 1}, {1983712, 1}, {1983713, 0}, {1983813, 0}, {1983814, 1}};
    for (const auto& [version, normalMode] : cases) {
        block.SetValue(Param::NORMAL_MODE, 0, 0);
        HostStandin::saveAsVersion(block, version, {Param::NORMAL_MODE});
        const TargetLock loaded(HostStandin::loadObjects(HostStandin::saveObjects({&map})).front());
        EXPECT_EQ(loaded.get()->GetParamBlock(0)->GetInt(Param::NORMAL_MODE), normalMode) << version;
    }
    // The old switch stays out of sight, and keeps the flags that scenes saved it with.
    EXPECT_EQ(block.GetParamDef(Param::OLD_INSIDE).flags, P_OBSOLETE | P_INVISIBLE | P_ANIMATABLE);
}

TEST_F(AoMap, TheRolloutCountsTheExcludedObjects) {
    script("a = Box(); b = Box()");
    Texmap& map = make("TamrixAO excludeList:#(a, b) excludeMode:1");
    const Rollouts ui(map);
    EXPECT_TRUE(ui.control(u"Occluded color:").isVisible());
    EXPECT_EQ(ui.control(5092).text(), u"2 objects excluded...");
    EXPECT_EQ(ui.param(Param::DIRECTION_OFFSETS).tooltip(),
              u"Offsets the generated rays in either of the world XYZ axes. This is useful e.g. when simulating wear "
              u"from leaking water.");
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/aotex.png"));
    }
    ui.param(Param::NORMAL_MODE).choose(u"Outside + Inside");
    EXPECT_EQ(map.GetParamBlock(0)->GetInt(Param::NORMAL_MODE), 2);
}

} // namespace
} // namespace Testing
