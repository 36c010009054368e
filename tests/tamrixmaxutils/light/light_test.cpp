#include "tamrixlib/common/exception.h"
#include "tests/support/host/editedscene.h"
#include "tests/support/host/scenetest.h"
#include "tests/support/render/iesfiles.h"
#include "tests/tamrixmaxutils/light/lighttest.h"

#include <host/log.h>
#include <host/scenefile.h>
#include <windows/paths.h>

using namespace Tamrix;
using namespace MaxSDK::AssetManagement;

namespace Testing {
namespace {

using Param = LightParam;
using PlacedLight = LightTest;

TEST_F(PlacedLight, EachShapeHasItsMeshFacingOutwards) {
    struct Case {
        int shape;
        int vertices;
        int visibleEdges;
        Box3 box;
        int hostType;
    };
    const Case cases[] = {
        {LightShape::RECTANGLE, 4, 4, {{-2, -3, 0}, {2, 3, 0}}, FSPOT_LIGHT},
        {LightShape::DISK, 9, 8, {{-4, -4, 0}, {4, 4, 0}}, FSPOT_LIGHT},
        {LightShape::CYLINDER, 16, 24, {{-4, -4, 0}, {4, 4, 6}}, OMNI_LIGHT},
    };
    script("l.width = 4; l.height = 6; l.segments = 8");
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.shape);
        block().SetValue(Param::SHAPE, 0, expected.shape);
        const Mesh mesh = Utils::getTriObject(&lamp(), 0)->mesh;
        EXPECT_EQ(mesh.getNumVerts(), expected.vertices);
        EXPECT_EQ(std::ssize(mesh.getVisibleEdges()), expected.visibleEdges);
        EXPECT_THAT(mesh.getBoundingBox(), isNear(expected.box));
        EXPECT_EQ(light().Type(), expected.hostType);
        for (int face = 0; face < mesh.getNumFaces(); ++face) {
            const Point3 fromInside = mesh.verts[mesh.faces[face].v[0]] - Point3(0.f, 0.f, 1.f);
            EXPECT_GT(DotProd(mesh.getFaceNormal(face), fromInside), 0.f);
        }
    }
    script("l.width = 0");
    EXPECT_THAT(light().copyShapeMesh(0).getBoundingBox(), isNear(cases[2].box)) << "a collapsed cylinder stays";
}

TEST_F(PlacedLight, UnitsAreConvertedOnlyOnceItHasBeenDrawn) {
    script("l.shape = 1; l.width = 100; l.height = 100; l.intensityUnits = 2");
    EXPECT_EQ(block().GetFloat(Param::INTENSITY), 50.f);

    draw();
    undoably([&] { block().SetValue(Param::INTENSITY_UNITS, 0, LightUnits::LUMEN); });
    EXPECT_NEAR(block().GetFloat(Param::INTENSITY), 50.f * PI, 0.01f);
    theHold.Undo();
    EXPECT_EQ(block().GetFloat(Param::INTENSITY), 50.f);
    script("l.intensityUnits = 0");
    EXPECT_NEAR(block().GetFloat(Param::INTENSITY), 50.f / 683.f, 1e-5f);

    script("l.intensityUnits = 3");
    light().Reset();
    EXPECT_EQ(block().GetFloat(Param::INTENSITY), 50.f);
    EXPECT_EQ(light().Type(), OMNI_LIGHT);
}

TEST_F(PlacedLight, OthersGetItsEmissionAndItsLikenessToASpot) {
    script("l.shape = 1; l.width = 50; l.height = 50; l.intensityUnits = 1; l.intensity = 1000; l.directionality = 1");
    LightState state;
    state.extra = 0x100;
    Interval valid = FOREVER;
    light().EvalLightState(0, valid, &state);
    EXPECT_TRUE(valid.Empty()) << "its area is not known yet";
    EXPECT_EQ(state.type, SPOT_LGT);
    EXPECT_EQ(state.fallsize, 18.f);
    EXPECT_EQ(state.extra, 0x120u);
    EXPECT_NEAR(state.intens / (6830000.f * 1000.f * 1e4f * 0.00046604668f), 1.f, 1e-4f);
    EXPECT_THROW(light().SetHotspot(0, 1.f), Exception);

    auto* const emitter = static_cast<IDovrelLightInterface*>(light().GetInterface(DOVREL_LIGHT_INTERFACE_ID));
    Point3 color;
    float radiance = 0.f;
    Texmap* map = nullptr;
    emitter->getEmission(0, ScaleMatrix({2.f, 2.f, 2.f}), color, radiance, map);
    EXPECT_NEAR(radiance, 0.466f, 1e-3f);
    EXPECT_THAT(color, isNear(Point3(1.f, 1.f, 1.f)));
}

TEST_F(PlacedLight, BakesALightMixIntoItsColourAndIntensity) {
    const auto expect = [&](const Point3& color, const float intensity) {
        EXPECT_THAT(Point3(block().GetColor(Param::COLOR)), isNear(color, 0.02f));
        EXPECT_NEAR(block().GetFloat(Param::INTENSITY), intensity, 1e-3f);
    };
    light().bakeLightMix({0.5f, 0.25f, 0.25f}, 4.f);
    expect({1.f, 0.5f, 0.5f}, 100.f);
    light().bakeLightMix(Rgb::BLACK, 2.f);
    expect({}, 200.f);

    script("l.colorMode = 1; l.blackbodyTemp = 3000");
    light().bakeLightMix(Rgb::WHITE, 0.5f);
    expect({1.f, 0.48f, 0.15f}, 100.f);
    EXPECT_EQ(block().GetInt(Param::COLOR_MODE), LightColorMode::DIRECT);
}

TEST_F(PlacedLight, ShapeTargetAndProfileSurviveCloningAndLoading) {
    setIesFile(writeIesFile(SPOT_IES));
    script("l.shape = 2; l.targeted = true; c = copy l; c.name = \"Copy\"");
    const MSTR file = scratchPath(u"scene.max");
    for (const bool reloaded : {false, true}) {
        SCOPED_TRACE(reloaded);
        if (reloaded) {
            HostStandin::saveScene(file.data());
            HostStandin::loadScene(file.data());
        }
        draw();
        EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), 4);
        EXPECT_NE(lamp().GetTarget(), node(u"Copy").GetTarget());
        for (INode* const each : {&lamp(), &node(u"Copy")}) {
            Light& object = lightOf(*each);
            ASSERT_NE(each->GetTarget(), nullptr);
            EXPECT_THAT(each->GetTarget()->GetNodeTM(0).GetTrans(), isNear(Point3(0.f, 0.f, -100.f)));
            EXPECT_TRUE(object.getBlock().GetInt(Param::TARGETED));
            EXPECT_TRUE(object.isInScene());
            EXPECT_EQ(object.copyShapeMesh(0).getNumVerts(), 17);
            EXPECT_NE(object.getIesState().getProfile(), nullptr);
        }
    }
    block().SetValue(Param::TARGETED, 0, FALSE);
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), 3);
}

TEST_F(PlacedLight, AFileThatGivesItsBlockToANodeIsRefusedAndTheSceneKept) {
    const MSTR file = scratchPath(u"scene.max");
    HostStandin::saveScene(file.data());
    EditedScene edited = EditedScene::read(WindowsStandin::realPath(file.str()));
    const int block = edited.reference(edited.numberOf(lightOf(lamp()).ClassName().str()), 0);
    edited.setReference(edited.numberOf(u"Node"), 0, block);
    edited.write(WindowsStandin::realPath(file.str()));

    HostStandin::takeLog();
    EXPECT_FALSE(ip->LoadFromFile(file));
    EXPECT_THAT(HostStandin::takeLog().at(0).text.ToUTF8(),
                testing::HasSubstr("reference 0 of an object of the class \"Node\" holds the parameter block"));
    EXPECT_EQ(lightOf(lamp()).getBlock().GetOwner(), &lightOf(lamp()));
}

TEST_F(PlacedLight, ATargetAskedForAtCreationAppears) {
    script("a = TamrixLight name:\"Aimed\" targeted:true; a.target.pos = [1, 2, 3]");
    ASSERT_NE(node(u"Aimed").GetTarget(), nullptr);
    EXPECT_THAT(node(u"Aimed").GetTarget()->GetNodeTM(0).GetTrans(), isNear(Point3(1.f, 2.f, 3.f)));
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), 3);
}

TEST_F(PlacedLight, OldScenesKeepTheirDirectionalLook) {
    const std::pair<int, bool> cases[] = {{-1, false}, {0, true}, {100, true}, {101, false}};
    for (const auto& [versionsLater, hasFake] : cases) {
        HostStandin::saveAsVersion(block(), LIGHT_BLOCK_VERSION + versionsLater, {Param::NONDIRECTIONAL_FAKE});
        const TargetLock loaded(HostStandin::loadObjects(HostStandin::saveObjects({&light()})).front());
        EXPECT_EQ(loaded.get()->GetParamBlock(0)->GetInt(Param::NONDIRECTIONAL_FAKE) != 0, hasFake) << versionsLater;
    }
}

TEST_F(PlacedLight, AssetTrackingFindsAndRetargetsItsProfile) {
    struct Tracker final : IEnumAuxAssetsCallback {
        void RecordAsset(const AssetUser& asset) override { types.push_back(asset.GetType()); }
        void DeclareAsset(IAssetAccessor& accessor) override {
            accessor.SetAsset(IAssetManager::GetInstance()->GetAsset(u"gone.ies", accessor.GetAssetType()));
        }
        void DeclareGroup(IAssetAccessor&) override {}
        void EndGroup() override {}

        std::vector<AssetType> types;
    };
    const auto enumerate = [&](const DWORD flags) {
        Tracker tracker;
        light().EnumAuxFiles(tracker, FILE_ENUM_RENDER | flags);
        return tracker.types;
    };
    EXPECT_THAT(enumerate(0), testing::IsEmpty());
    setIesFile(writeIesFile(SPOT_IES));
    EXPECT_THAT(enumerate(0), testing::ElementsAre(kPhotometricAsset));
    EXPECT_THAT(enumerate(FILE_ENUM_MISSING_ONLY), testing::IsEmpty());
    enumerate(FILE_ENUM_ACCESSOR_INTERFACE);
    EXPECT_THAT(enumerate(FILE_ENUM_MISSING_ONLY), testing::ElementsAre(kPhotometricAsset));
}

} // namespace
} // namespace Testing
