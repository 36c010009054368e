// The camera and its modifier as objects of a scene.

#include "tamrixmaxshared/contract/cameramod.h"
#include "tamrixmaxshared/contract/refmessages.h"
#include "tamrixmaxshared/gamma.h"
#include "tamrixmaxshared/views.h"
#include "tests/support/gui/pump.h"
#include "tests/support/host/listeners.h"
#include "tests/support/host/scenetest.h"
#include "tests/tamrixmaxutils/camera/cameratest.h"

#include <host/scenefile.h>

#include <set>
#include <thread>

using namespace Tamrix;

namespace Testing {
namespace {

using CameraObjectTest = CameraTest;

/// What loads from the object saved as that version.
TargetLock reloadAs(ReferenceTarget& object, const DWORD version) {
    HostStandin::saveAsVersion(*object.GetParamBlock(0), version);
    return TargetLock(HostStandin::loadObjects(HostStandin::saveObjects({&object})).at(0));
}

TEST_F(CameraObjectTest, ValuesThatStateOneThingStayInStep) {
    const struct {
        const char* change;
        const char* follower;
        float value;
    } steps[] = {
        {"c.fov = 45", "c.focalLength", 43.4558f},
        {"c.focalLength = 18", "c.fov", 90.f},
        {"c.sensorWidth = 72", "c.focalLength", 36.f},
        {"c.fovSource = 1; c.sensorWidth = 36", "c.fov", 53.1301f},
        {"c.shutterAngle = 180", "c.shutterSpeed", 60.f},
        {"c.shutterSpeed = 125", "c.shutterAngle", 86.4f},
        {"", "c.mblurDuration", 0.24f},
        {"c.mblurDuration = 2", "c.shutterSpeed", 15.f},
        {"c.clippingNear = 10000", "c.clippingFar", 10001.f},
        {"c.enviroNear = 7; c.enviroFar = 5", "c.enviroNear", 4.9995f},
    };
    for (const auto& [change, follower, value] : steps) {
        script(change);
        EXPECT_NEAR(number(follower), value, value * 2e-5f) << change;
    }
}

TEST_F(CameraObjectTest, TheHostSetsTheFieldOfViewInEveryMode) {
    for (const char* mode : {"", "c.fovSource = 1", "c.projection = 0"}) {
        script(std::string(mode) + "\nc.targetDistance = 50");
        camera().SetFOV(0, 1.f);
        EXPECT_NEAR(camera().GetFOV(0), 1.f, 1e-5f) << mode;
        camera().SetFOV(0, PI / 2.f);
    }
    EXPECT_NEAR(number("c.orthoViewSize"), 100.f, 1e-3f);
    EXPECT_EQ(camera().Type(), PARALLEL_CAMERA);

    camera().SetType(TARGETED_CAMERA);
    EXPECT_TRUE(cameraNode().GetTarget());
    script("c.zoomFactor = 0.01");
    EXPECT_LT(camera().GetFOV(0), PI);
    EXPECT_ANY_THROW(camera().GetClipDist(0, 3));
}

TEST_F(CameraObjectTest, EachChangeSaysHowMuchOfARenderIsOutOfDate) {
    const std::pair<const char*, std::set<RefMessage>> cases[] = {
        {"c.iconSize = 2", {}},
        {"c.blurringRadius = 2", {RefMsg::CameraOverridesChanged}},
        {"c.shutterAngle = 90", {RefMsg::CameraSceneChanged}},
        {"c.fov = 30; c.bokehMap = Checker()", {RefMsg::CameraChanged}},
        {"c.iso = 80", {RefMsg::CameraOverridesChanged}},
        {"c.bokehMap.color1 = color 9 9 9", {RefMsg::CameraChanged}},
        {"c.excludeList = #(Box())", {RefMsg::CameraChanged, RefMsg::CameraSceneChanged}},
    };
    MessageListener listener(&cameraNode());
    for (const auto& [change, expected] : cases) {
        script(change);
        std::set<RefMessage> heard;
        for (const HeardMessage& each : listener.take()) {
            if (each.message >= REFMSG_USER) {
                heard.insert(each.message);
            }
        }
        EXPECT_EQ(heard, expected) << change;
    }
}

TEST_F(CameraObjectTest, TheTargetAndItsDistanceFollowEachOther) {
    undoably([this] { script("t = TamrixCam name:\"Aimed\" targetDistance:40"); });
    INode& aimed = node(u"Aimed");
    const auto targetPosition = [&aimed] { return aimed.GetTarget()->GetNodeTM(0).GetTrans(); };
    EXPECT_THAT(targetPosition(), isNear(Point3(0, 0, -40)));
    EXPECT_EQ(aimed.GetWireColor(), RGB(87, 120, 204));

    undoably([this] { script("t.targetDistance = 70"); });
    EXPECT_THAT(targetPosition(), isNear(Point3(0, 0, -70)));
    theHold.Undo();
    EXPECT_THAT(targetPosition(), isNear(Point3(0, 0, -40)));

    script("t.target.pos = [0,30,-40]");
    MessageListener listener(&cameraOf(aimed));
    cameraOf(aimed).UpdateTargDistance(0, &aimed);
    EXPECT_FLOAT_EQ(cameraOf(aimed).GetTDist(0), 50.f);
    EXPECT_TRUE(listener.take().empty());

    const int nodeCount = ip->GetRootNode()->NumberOfChildren();
    theHold.Undo();
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), nodeCount - 2);
}

TEST_F(CameraObjectTest, AScriptGetsItsTargetInFrontOfThePlacedNode) {
    const auto nodeCount = [this] { return ip->GetRootNode()->NumberOfChildren(); };
    for (const std::string creation : {"TamrixCam", "TamrixLight targeted:true"}) {
        SCOPED_TRACE(creation);
        const int before = nodeCount();
        undoably([&] {
            script(creation + R"( name:"Aimed" pos:[5,-300,80] rotation:(eulerAngles 90 0 0) targetDistance:200)");
        });
        theHold.Undo();
        EXPECT_EQ(nodeCount(), before);
        theHold.Redo();
        ASSERT_EQ(nodeCount(), before + 2);
        ASSERT_EQ(node(u"Aimed").GetTarget(), &node(u"Aimed.Target"));
        EXPECT_THAT(node(u"Aimed").GetNodeTM(0).GetTrans(), isNear(Point3(5, -300, 80)));
        EXPECT_THAT(node(u"Aimed.Target").GetNodeTM(0).GetTrans(), isNear(Point3(5, -100, 80)));
        EXPECT_EQ(script(R"(a = getNodeByName "Aimed"; a.targeted)"), "true");

        script("delete a; b = " + creation + " pos:[0,0,50] target:(Dummy())");
        EXPECT_EQ(nodeCount(), before + 2) << "a target that is given is the only one";
        script("delete b");
    }
}

TEST_F(CameraObjectTest, ACameraMadeFromAViewShowsThatView) {
    view().SetAffineTM(Inverse(RotateXMatrix(1.f) * TransMatrix({10.f, -200.f, 90.f})));
    view().SetFOV(0.6f);
    const INode* const made = Utils::createCameraFromView(view(), 0);
    ASSERT_TRUE(made && made->GetTarget());
    EXPECT_THAT(made->GetObjectTM(0).GetTrans(), isNear(Point3(10, -200, 90)));
    EXPECT_THAT(made->GetObjectTM(0).GetRow(2), isNear(RotateXMatrix(1.f).GetRow(2)));
    EXPECT_NEAR(view().GetFOV(), 0.6f, 1e-5f);
}

TEST_F(CameraObjectTest, ItSurvivesCloningAndSaving) {
    script(R"(c.targeted = true; c.target.pos = [0,100,50]; c.autoVerticalTilt = true; c.fStop = 4
              d = copy c; d.name = "Copy"; d.fStop = 8)");
    addModifier();
    script("m.iso = 400");
    const Matrix3 tilted = cameraNode().GetObjectTM(0);
    EXPECT_THAT(tilted.GetRow(1), isNear(Point3(0, 0, 1)));

    const MSTR file = scratchPath(u"cameras.max");
    HostStandin::saveScene(file.data());
    HostStandin::loadScene(file.data());
    pumpPending();

    for (const auto& [name, fStop] : {std::pair(u"Camera", 4.f), std::pair(u"Copy", 8.f)}) {
        Camera& loaded = cameraOf(node(name));
        EXPECT_EQ(loaded.GetDOFFStop(0), fStop);
        EXPECT_EQ(loaded.getCameraNode(), &node(name));
        EXPECT_TRUE(node(name).GetTarget());
        EXPECT_THAT(node(name).GetObjectTM(0).GetRow(1), isNear(tilted.GetRow(1)));
    }
    auto& stack = dynamic_cast<IDerivedObject&>(*cameraNode().GetObjectRef());
    EXPECT_EQ(stack.GetModifier(0)->GetParamBlock(0)->GetFloat(CameraModParam::ISO), 400.f);
}

TEST_F(CameraObjectTest, ALoadedOrClonedCameraMayGoBeforeItLooksForItsNode) {
    AnimHandle handles[2];
    {
        const TargetLock loaded = reloadAs(camera(), block().GetVersion());
        const TargetLock cloned(CloneRefHierarchy(&camera()));
        handles[0] = Animatable::GetHandleByAnim(loaded.get());
        handles[1] = Animatable::GetHandleByAnim(cloned.get());
    }
    for (const AnimHandle handle : handles) {
        ASSERT_FALSE(Animatable::GetAnimByHandle(handle));
    }
    // The address sanitizer is the judge of this.
    pumpPending();
}

TEST_F(CameraObjectTest, SimultaneousEvaluationsAllGetTheTilt) {
    script("c.verticalTilt = 0.5");
    std::atomic<int> untilted = 0;
    const auto evaluate = [&untilted, &object = camera()] {
        for (int i = 0; i < 5000; ++i) {
            untilted += object.Eval(0).GetTM() == nullptr;
        }
    };
    { const std::jthread first(evaluate), second(evaluate); }
    EXPECT_EQ(untilted, 0);

    block().GetPB2Value(CameraParam::FOV_SOURCE).i = 7;
    EXPECT_ANY_THROW(camera().Eval(0));
    block().GetPB2Value(CameraParam::FOV_SOURCE).i = 0;
    EXPECT_TRUE(camera().Eval(0).GetTM()) << "after one that failed";
}

TEST_F(CameraObjectTest, OldCamerasLoadConverted) {
    const struct {
        DWORD version;
        const char* setup;
        bool legacy;
        float anisotropy;
        float offset;
    } cases[] = {
        {68455, "c.verticalShift = 0.00005", false, 0.f, -0.5f},
        {68454, "animate on at time 5 c.horizontalTilt = 1", true, 0.f, -0.5f},
        {68455, "c.verticalShift = 0.2", true, 0.f, -0.5f},
        {68456, "", false, 0.f, -0.5f},
        {68457, "", false, 0.5f, -0.5f},
        {68458, "", false, 0.5f, 0.25f},
    };
    script("c.bokehAnisotropy = 0.5; c.shutterOffset = 0.25");
    for (const auto& [version, setup, legacy, anisotropy, offset] : cases) {
        SCOPED_TRACE(version);
        script(setup);
        const TargetLock loaded = reloadAs(camera(), version);
        const IParamBlock2& values = *loaded.get()->GetParamBlock(0);
        EXPECT_EQ(values.GetInt(CameraParam::USE_LEGACY_TILT_SHIFT), legacy);
        EXPECT_EQ(values.GetInt(CameraParam::SHOW_LEGACY_UI), legacy);
        EXPECT_EQ(values.GetFloat(CameraParam::BOKEH_ANISOTROPY), anisotropy);
        EXPECT_EQ(values.GetFloat(CameraParam::SHUTTER_OFFSET), offset);
    }
}

TEST_F(CameraObjectTest, TheLegacyTiltLeansTheOtherWay) {
    script("c.useLegacyTiltShift = true");
    EXPECT_TRUE(camera().Eval(0).GetTM()->IsIdentity());
    script("c.verticalTilt = 0.75");
    EXPECT_THAT(camera().Eval(0).GetTM()->GetRow(1), isNear(Point3(0, 0.8f, 0.6f)));
    script("c.rotation = eulerAngles 115 0 0; c.autoVerticalTilt = true");
    EXPECT_THAT(cameraNode().GetObjectTM(0).GetRow(1), isNear(Point3(0, 0, 1)));
}

TEST_F(CameraObjectTest, OldModifiersLoadConverted) {
    Modifier& modifier = addModifier();
    script("m.saturation = 0.5; m.colorTint = color 51 51 51");
    const float tint = std::pow(0.2f, 1.f / Utils::getDisplayGamma());
    for (const auto& [version, isOld, exposes] : {std::tuple(5657, false, false),
                                                  {5757, false, false},
                                                  {5656, true, false},
                                                  {1, true, true},
                                                  {5758, true, true}}) {
        SCOPED_TRACE(version);
        const TargetLock loaded = reloadAs(modifier, version);
        const IParamBlock2& values = *loaded.get()->GetParamBlock(0);
        EXPECT_NEAR(values.GetFloat(CameraModParam::SATURATION), isOld ? 0.15f : 0.5f, 1e-6f);
        EXPECT_NEAR(values.GetColor(CameraModParam::COLOR_TINT).g, isOld ? tint : 0.2f, 1e-6f);
        EXPECT_EQ(values.GetInt(CameraModParam::OVERRIDE_SIMPLE_EXPOSURE), exposes);
    }
}

TEST_F(CameraObjectTest, ItReportsItsLutAsAnAsset) {
    struct Counter : AssetEnumCallback {
        void RecordAsset(const MaxSDK::AssetManagement::AssetUser&) override { ++count; }
        int count = 0;
    };
    const auto count = [this](const DWORD flags) {
        Counter counter;
        camera().EnumAuxFiles(counter, flags);
        return counter.count;
    };
    EXPECT_EQ(count(FILE_ENUM_ALL), 0);

    const MSTR file = scratchPath(u"look.cube");
    block().SetValue(CameraParam::LUT_FILENAME, 0, file.data());
    EXPECT_EQ(count(FILE_ENUM_VP), 0);
    EXPECT_EQ(count(FILE_ENUM_RENDER | FILE_ENUM_MISSING_ONLY), 1);
    HostStandin::saveScene(file.data());
    EXPECT_EQ(count(FILE_ENUM_RENDER | FILE_ENUM_MISSING_ONLY), 0);
    EXPECT_EQ(count(FILE_ENUM_RENDER), 1);
}

} // namespace
} // namespace Testing
