#include "tamrixmaxutils/sun/rollout.h"
#include "tamrixmaxutils/sun/sunobject.h"
#include "tests/support/gui/pump.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/host/scenetest.h"
#include "tests/support/render/rendertest.h"

#include "tamrixlib/common/exception.h"

#include <host/animation.h>
#include <host/gamma.h>
#include <host/graphicswindow.h>
#include <host/hold.h>
#include <host/naturallight.h>
#include <host/renderitems.h>
#include <host/scenefile.h>
#include <host/viewportdriver.h>

namespace Testing {
namespace {

using namespace HostStandin;
using Tamrix::SunControl;
using Tamrix::SunObject;
using Param = Tamrix::SunParam;

class DaylightAssemblyHead final : public HelperObject {
    Class_ID ClassID() override { return DAYLIGHT_ASSEMBLY_HEAD_CLASS_ID; }
};

class Sun : public RenderTest {
protected:
    Sun() { script("sun = TamrixSun targetDistance:100"); }

    INode& sunNode() const { return node(u"TamrixSun001"); }
    SunObject& sun() const { return dynamic_cast<SunObject&>(*sunNode().GetObjectRef()); }
    IParamBlock2& block() const { return *sun().GetParamBlock(0); }
    ViewExp& view() const { return ip->GetActiveViewExp(); }

    Box3 localBox() const {
        Box3 box;
        sun().GetLocalBoundBox(0, &sunNode(), &view(), box);
        return box;
    }

    bool isHitAt(const Point3& point) const {
        IPoint2 pixel = pixelOf(view(), point);
        return sun().HitTest(0, &sunNode(), HITTYPE_POINT, TRUE, 0, &pixel, &view());
    }

    void reloadAsVersion(const DWORD version) {
        const MSTR file = scratchPath(u"sun.max");
        saveAsVersion(block(), version);
        ASSERT_TRUE(ip->SaveToFile(file.data()));
        ASSERT_TRUE(ip->LoadFromFile(file.data()));
    }
};

TEST_F(Sun, ThreeClicksMakeASunAboveTheFirstThatLooksAtTheSecond) {
    ViewExp& top = ip->getViewExp(0);
    top.SetSnapSpacing(10.f);
    MouseCreation creation(top, LIGHT_CLASS_ID, Tamrix::SUN_CLASS_ID);
    creation.point(pixelOf(top, {-40.f, 0.f, 0.f}));
    creation.point(pixelOf(top, {20.f, 10.f, 0.f}));
    creation.move(pixelOf(top, {20.f, 30.f, 0.f}));
    EXPECT_FALSE(creation.isFinished());
    creation.point(pixelOf(top, {50.f, 50.f, 0.f}));
    ASSERT_TRUE(creation.isFinished());

    const INode& made = *creation.node();
    ASSERT_TRUE(made.GetTarget());
    EXPECT_EQ(MSTR(made.GetTarget()->GetName()), u"TamrixSun002.Target");
    EXPECT_THAT(made.GetTarget()->GetNodeTM(0).GetTrans(), isNear(Point3(20.f, 10.f, 0.001f), 1e-4f));
    EXPECT_THAT(made.GetNodeTM(0).GetTrans(), isNear(Point3(-40.f, 0.f, 50.001f), 1e-4f));
    EXPECT_THAT(made.GetNodeTM(0).GetRow(2), isNear(Normalize(Point3(-60.f, -10.f, 50.f))));

    ASSERT_TRUE(theHold.Undo());
    settle();
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), 1);
}

TEST_F(Sun, InAFrontViewTheTargetIsWhereItWasClicked) {
    ViewExp& front = ip->getViewExp(1);
    front.SetSnapSpacing(10.f);
    MouseCreation creation(front, LIGHT_CLASS_ID, Tamrix::SUN_CLASS_ID);
    creation.point(pixelOf(front, {-40.f, 0.f, 50.f}));
    creation.point(pixelOf(front, {20.f, 0.f, 10.f}));
    EXPECT_THAT(creation.node()->GetTarget()->GetNodeTM(0).GetTrans(), isNear(Point3(20.f, 0.f, 10.f), 0.01f));
    creation.abort();
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), 1);
}

TEST_F(Sun, ClicksForASunOfADaylightSystemPlaceItWithoutATarget) {
    ip->CreateObjectNode(new DaylightAssemblyHead)->AttachChild(&sunNode());
    ViewExp& top = ip->getViewExp(0);
    top.SetSnapSpacing(10.f);
    CreateMouseCallBack& callback = *sun().GetCreateMouseCallBack();
    Matrix3 placement;
    const std::pair<Point3, int> clicks[] = {
        {{-40.f, 0.f, 0.f}, CREATE_CONTINUE}, {{20.f, 10.f, 0.f}, CREATE_CONTINUE}, {{50.f, 50.f, 0.f}, CREATE_STOP}};
    for (int i = 0; const auto& [point, answer] : clicks) {
        EXPECT_EQ(callback.proc(&top, MOUSE_MOVE, i, 0, pixelOf(top, point), placement), CREATE_CONTINUE);
        EXPECT_EQ(callback.proc(&top, MOUSE_POINT, i++, 0, pixelOf(top, point), placement), answer);
    }
    EXPECT_FALSE(sunNode().GetTarget());
    EXPECT_THAT(placement.GetTrans(), isNear(Point3(-40.f, 0.f, 50.001f), 1e-4f));
}

TEST_F(Sun, TargetingKeepsTheDirectionAndTheIconInPlace) {
    script("sun.rotation = eulerAngles 90 0 0");
    const Box3 star = {{-6.f, -100.f, -6.f}, {6.f, 0.f, 6.f}};
    for (const bool targeted : {false, true, false}) {
        block().SetValue(Param::TARGETED, 0, targeted);
        EXPECT_EQ(sunNode().GetTarget() != nullptr, targeted);
        EXPECT_THAT(sunNode().GetNodeTM(0).GetRow(2), isNear(Point3(0.f, -1.f, 0.f)));
        EXPECT_NEAR(sun().GetTDist(0), 100.f, 1e-3f);
        Box3 box;
        sun().GetWorldBoundBox(0, &sunNode(), &view(), box);
        EXPECT_THAT(box, isNear(star)) << targeted;
    }
}

TEST_F(Sun, ASunThatIsTargetedBeforeItHasANodeGetsItsTargetAfterwards) {
    SunObject* const other = static_cast<SunObject*>(sun().NewLight(DIR_LIGHT));
    other->GetParamBlock(0)->SetValue(Param::TARGETED, 0, TRUE);
    const INode* const made = ip->CreateObjectNode(other);
    EXPECT_FALSE(made->GetTarget());
    EXPECT_TRUE(pumpUntil([made] { return made->GetTarget() != nullptr; }));
}

TEST_F(Sun, TargetingASunAtNoDistanceKeepsItsDirection) {
    script("sun.targetDistance = 0; sun.rotation = eulerAngles 90 0 0; sun.targeted = true");
    EXPECT_THAT(sunNode().GetNodeTM(0).GetRow(2), isNear(Point3(0.f, -1.f, 0.f)));
}

TEST_F(Sun, TheIconIsAStarWithAnArrowOrWithALineToTheTarget) {
    constexpr int DISK_SPOKES_AND_STAR = 32 + 16 + 16;
    for (const bool retained : {true, false}) {
        MaxSDK::Graphics::GetIDisplayManager()->SetRetainedModeEnabled(retained);
        for (const auto& [targeted, otherLines] : {std::pair(true, 1), std::pair(false, 7)}) {
            block().SetValue(Param::TARGETED, 0, targeted);
            const Drawing icon = drawViewport(view()).of(&sunNode());
            EXPECT_EQ(icon.primitiveCount(), DISK_SPOKES_AND_STAR + otherLines) << retained << targeted;
            EXPECT_NEAR(icon.bounds().pmax.z, 100.f, 1e-3f);
            EXPECT_THAT(Point3(icon.shapes.at(0).color.r, icon.shapes.at(0).color.g, icon.shapes.at(0).color.b),
                        isNear(Point3(1.f, 1.f, 0.f)));
        }
    }
    MaxSDK::Graphics::GetIDisplayManager()->SetRetainedModeEnabled(true);
    EXPECT_THAT(localBox(), isNear(Box3({-6.f, -6.f, 0.f}, {6.f, 6.f, 100.f})));
    script("sun.sizeMultiplier = 64");
    EXPECT_NEAR(localBox().pmax.x, 29.323f, 1e-3f);
}

TEST_F(Sun, HitTestsFindTheIconAndTheTargetLine) {
    script("sun.targetDistance = 40; sun.targeted = true");
    const DWORD limits = view().getGW()->getRndLimits();
    for (const auto& [point, hit] : {std::pair(Point3(0.f, 0.f, 40.f), true), std::pair(Point3(0.f, 0.f, 20.f), true),
                                     std::pair(Point3(30.f, 0.f, 20.f), false)}) {
        EXPECT_EQ(isHitAt(point), hit) << point.z;
        EXPECT_EQ(view().getGW()->getRndLimits(), limits);
    }
}

TEST_F(Sun, TheDaylightSystemDrawsAndAimsItsOwnSun) {
    ip->CreateObjectNode(new DaylightAssemblyHead)->AttachChild(&sunNode());
    script("sun.pos = [0,0,40]; sun.targeted = true");
    EXPECT_FALSE(sunNode().GetTarget());
    EXPECT_EQ(sun().GetTDist(0), 40.f);
    EXPECT_EQ(drawViewport(view()).of(&sunNode()).primitiveCount(), 0u);
    EXPECT_TRUE(isHitAt({0.f, 0.f, 20.f}));
    EXPECT_FALSE(Rollouts(sunNode()).param(Param::TARGETED).isEnabled());

    FPInterface* const offer = GetInterface(LIGHT_CLASS_ID, Tamrix::SUN_CLASS_ID, NATURAL_LIGHT_CLASS_INTERFACE_ID);
    FPValue answer;
    for (const auto& [function, expected] : {std::pair(u"isSun", TRUE), std::pair(u"isSky", FALSE)}) {
        EXPECT_EQ(offer->Invoke(offer->FindFn(function), answer), FPS_OK);
        EXPECT_EQ(answer.i, expected);
    }
    EXPECT_EQ(offer->Invoke(2, answer), FPS_NO_SUCH_FUNCTION);
}

TEST_F(Sun, TheHostSeesADirectionalLightThatReddensAsItSinks) {
    LightState state;
    Interval valid = FOREVER;
    sun().EvalLightState(0, valid, &state);
    EXPECT_EQ(state.type, DIRECT_LGT);
    EXPECT_NEAR((state.color.r + state.color.g + state.color.b) / 3.f, 1.f, 0.01f);

    script("sun.rotation = eulerAngles 85 0 0; sun.on = false");
    sun().EvalLightState(0, valid, &state);
    EXPECT_GT(state.color.r, 1.3f * state.color.b);
    EXPECT_FALSE(state.on);
    EXPECT_EQ(state.intens, 0.f);
    EXPECT_THROW(sun().SetTDist(0, 1.f), Tamrix::Exception);

    sun().GetExclusionList().AddNode(&sunNode());
    EXPECT_EQ(sun().GetExclusionList().Count(), 0) << "all suns share that list";
}

TEST_F(Sun, OthersGetItsEmissionAndItsMesh) {
    script("sun.sizeMultiplier = 3; sun.pos = [1,2,3]");
    Matrix3 tm;
    Point3 radiance;
    float size = 0.f;
    auto* const data = dynamic_cast<Tamrix::IDovrelSunInterface*>(sun().GetInterface(Tamrix::DOVREL_SUN_INTERFACE_ID));
    EXPECT_TRUE(data->getEmission(0, &sunNode(), tm, radiance, size));
    EXPECT_EQ(tm.GetTrans(), Point3(1.f, 2.f, 3.f));
    EXPECT_NEAR(radiance.y * 683.f, 1.6e9f, 0.1e9f);
    EXPECT_EQ(size, 3.f);

    BOOL needsDelete = TRUE;
    EXPECT_NEAR(Length(sun().getMesh(0, needsDelete)->verts[0]), 3.f, 1e-5f);
    script("sun.sizeMultiplier = 5");
    EXPECT_NEAR(Length(sun().getMesh(0, needsDelete)->verts[0]), 5.f, 1e-5f);
    EXPECT_FALSE(needsDelete);
}

TEST_F(Sun, TheRolloutEnablesWhatTheColorModeUsesAndShowsABakedTint) {
    const Rollouts ui(sunNode());
    const ParamID paramOfMode[] = {Param::COLOR_DIRECT, Param::BLACKBODY_TEMPERATURE, Param::TEXTURED};
    for (const int mode : {0, 1, 2}) {
        ui.param(Param::COLOR_MODE, mode).click();
        for (const int other : {0, 1, 2}) {
            EXPECT_EQ(ui.param(paramOfMode[other]).isEnabled(), other == mode) << mode << other;
        }
    }
    script("sun.blackbodyTemperature = 2000");
    EXPECT_LT(ui.control(SunControl::TEMPERATURE_PREVIEW).color().b, 0.1f);

    EXPECT_TRUE(ui.control(SunControl::PICK_EXCLUDED).pick(*createNode(u"Box")));
    EXPECT_EQ(ui.control(SunControl::EXCLUDE_LIST).text(), u"1 object excluded...");

    EXPECT_FALSE(ui.param(Param::LIGHTMIX_BAKE_ON).isVisible());
    sun().bakeLightMix({0.5f, 1.f, 1.f}, 2.f);
    EXPECT_TRUE(ui.param(Param::LIGHTMIX_BAKE_ON).isVisible());
    EXPECT_TRUE(ui.param(Param::LIGHTMIX_BAKE_ON).isChecked());
    EXPECT_FALSE(ui.param(Param::LIGHTMIX_BAKE_COLOR).isEnabled());
    EXPECT_EQ(sun().GetIntensity(0), 2.f);
}

TEST_F(Sun, ItsTargetSurvivesSavingAndCloning) {
    script("sun.intensity = 3; sun.targeted = true; twin = copy sun");
    reloadAsVersion(1002);
    for (const MCHAR* name : {u"TamrixSun001", u"TamrixSun002"}) {
        EXPECT_TRUE(node(name).GetTarget());
        EXPECT_EQ(dynamic_cast<SunObject&>(*node(name).GetObjectRef()).GetIntensity(0), 3.f);
    }
    EXPECT_NE(node(u"TamrixSun002").GetTarget(), sunNode().GetTarget());
}

TEST_F(Sun, OldAnglesBecomeTheRotationOfTheNode) {
    const struct {
        DWORD version;
        float zenithAngle;
        bool usesAngles;
        Point3 axis;
    } cases[] = {
        {7, 90.f, true, {1.f, 0.f, 0.f}},   {1983712, 90.f, true, {1.f, 0.f, 0.f}}, {7, 180.f, true, {0.f, 0.f, -1.f}},
        {7, 90.f, false, {0.f, 0.f, 1.f}},  {1000, 1.5708f, true, {1.f, 0.f, 0.f}}, {1001, 1.f, true, {0.f, 0.f, 1.f}},
        {1102, 1.f, true, {0.f, 0.f, 1.f}},
    };
    for (const auto& [version, zenithAngle, usesAngles, axis] : cases) {
        script("resetMaxFile(); TamrixSun pos:[1,2,3]");
        block().SetValue(Param::OLD_ZENITH_ANGLE, 0, zenithAngle);
        block().SetValue(Param::OLD_USE_ANGLES, 0, usesAngles);
        block().SetValue(Param::OLD_DISTANCE, 0, 250.f);
        reloadAsVersion(version);
        EXPECT_THAT(sunNode().GetNodeTM(0).GetRow(2), isNear(axis)) << version;
        EXPECT_THAT(sunNode().GetNodeTM(0).GetTrans(), isNear(Point3(1.f, 2.f, 3.f)));
        EXPECT_EQ(block().GetFloat(Param::TARGET_DISTANCE), axis.z == 1.f ? 0.f : 250.f) << version;
    }
}

TEST_F(Sun, AnimatedOldAnglesBecomeKeys) {
    const TimeValue frame = GetTicksPerFrame();
    block().SetValue(Param::OLD_USE_ANGLES, 0, TRUE);
    block().SetValue(Param::OLD_ZENITH_ANGLE, 0, 90.f);
    {
        const AnimateSuspend restored;
        AnimateOn();
        block().SetValue(Param::OLD_AZIMUTH, 10 * frame, 180.f);
    }
    reloadAsVersion(7);
    EXPECT_THAT(sunNode().GetNodeTM(0).GetRow(2), isNear(Point3(1.f, 0.f, 0.f)));
    EXPECT_THAT(sunNode().GetNodeTM(5 * frame).GetRow(2), isNear(Point3(0.f, 1.f, 0.f)));
    EXPECT_THAT(sunNode().GetNodeTM(50 * frame).GetRow(2), isNear(Point3(-1.f, 0.f, 0.f)));
}

TEST_F(Sun, AnOldSunIsTargetedWhenItsNodeHasATarget) {
    addTarget(sunNode(), {0.f, 0.f, -10.f});
    reloadAsVersion(1002);
    EXPECT_FALSE(block().GetInt(Param::TARGETED));
    reloadAsVersion(1001);
    EXPECT_TRUE(block().GetInt(Param::TARGETED));
}

} // namespace
} // namespace Testing
