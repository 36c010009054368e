#include "tamrixmax/lister/lister.h"
#include "tamrixmaxshared/contract/light.h"
#include "tamrixmaxshared/contract/scatter.h"
#include "tests/support/render/rendertest.h"
#include "tests/support/render/scatterlists.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/units.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// The window's side: it keeps what it was given.
class ListerTest : public RenderTest {
protected:
    /// As the window does when it opens.
    void open() {
        lister = makeShared<Lister>();
        SharedPtr<ILightLister>& lights = lister->getLightLister();
        lights->setNodesAddedCallback([this](Stack<ILightLister::Row> rows) { added.push_back(rows.size()); });
        lights->setNodeRemovedCallback(
            [this](ILightLister::Row row) { removed.push_back(row->getName().toUtf8().cStr()); });
        SharedPtr<IScatterLister>& scatters = lister->getScatterLister();
        scatters->setNodesAddedCallback(
            [this](Stack<IScatterLister::Row> rows) { scattersAdded.push_back(rows.size()); });
        scatters->setNodeRemovedCallback(
            [this](IScatterLister::Row row) { scattersRemoved.push_back(row->getName().toUtf8().cStr()); });
    }

    std::vector<std::string> listedNames() const {
        std::vector<std::string> names;
        for (const SharedPtr<LightListerNode>& row : lister->getLightRows()) {
            names.push_back(row->getName().toUtf8().cStr());
        }
        return names;
    }

    SharedPtr<Lister> lister;
    std::vector<int> added;
    std::vector<std::string> removed;
    std::vector<int> scattersAdded;
    std::vector<std::string> scattersRemoved;
};

/// Puts the units back as they were, for the tests that follow.
struct Units {
    Units() {
        GetMasterUnitInfo(&systemType, &systemScale);
        displayType = GetDisplayUnit();
    }
    ~Units() {
        SetMasterUnitInfo(systemType, systemScale);
        SetDisplayUnit(displayType);
    }
    int systemType = 0;
    float systemScale = 0.f;
    int displayType = 0;
};

/// A scatter's block, as its object holds it.
IParamBlock2& blockOf(INode& node) {
    return *node.GetObjectRef()->GetParamBlock(0);
}

TEST_F(ListerTest, ListsLightsAsTheyComeAndGoEvenWhenListedTwice) {
    script(R"(TamrixLight name:"A"; TamrixLight name:"B"; Box name:"Box")");
    open();
    lister->refresh();
    lister->refresh();
    EXPECT_EQ(added, (std::vector<int>{2, 2}));
    script(R"(TamrixLight name:"C"; Sphere())");
    EXPECT_EQ(added, (std::vector<int>{2, 2, 1}));

    script(R"(delete (getNodeByName "A"))");
    EXPECT_EQ(removed, (std::vector<std::string>{"A", "A"})) << "every row of the node";
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"B", "B", "C"}));
}

TEST_F(ListerTest, EditsOfARowChangeTheLightAndItsNameStaysAsTyped) {
    script(R"(TamrixLight name:"Lamp" intensity:2; Box name:"Keep")");
    open();
    lister->refresh();
    const SharedPtr<LightListerNode> row = lister->getLightRows()[0];
    EXPECT_FLOAT_EQ(row->getIntensity(), 2.f);
    std::vector<int> changes;
    row->setChangeCallback([&](const int what) { changes.push_back(what); });
    row->setIntensity(7.f);
    EXPECT_FLOAT_EQ(node(u"Lamp").GetObjectRef()->GetParamBlock(0)->GetFloat(LightParam::INTENSITY), 7.f);
    EXPECT_EQ(changes, (std::vector<int>{LightParam::INTENSITY}));
    row->setOn(false);
    EXPECT_FALSE(row->getOn());
    row->setColor(Rgb(1.f, 0.5f, 0.25f));
    EXPECT_TRUE(row->getColor() == Rgb(1.f, 0.5f, 0.25f, 1.f));

    for (const char16_t* name : {u"a \"quoted\" \\ name", u"x\"; delete $Keep; \""}) {
        row->setName(name);
        EXPECT_EQ(row->getName(), String(name));
    }
    EXPECT_NO_THROW(node(u"Keep")) << "a name runs no script";
    EXPECT_EQ(makeRenameScript(5, u"a\"b\\c"), String(u"o=maxOps.getNodeByHandle(5); o.name=\"a\\\"b\\\\c\""));
}

TEST_F(ListerTest, ListsThousandsOfLightsAndDropsThemWhenTheSceneGoes) {
    script("for i = 1 to 5000 do TamrixLight pos:[i, 0, 0]");
    open();
    lister->refresh();
    EXPECT_EQ(added, (std::vector<int>{5000}));
    ip->FileReset();
    EXPECT_EQ(removed.size(), 5000u);
    EXPECT_TRUE(lister->getLightRows().isEmpty());
}

TEST_F(ListerTest, ListsScattersApartFromLightsAsTheyComeAndGo) {
    script(R"(TScatter name:"S1"; TamrixLight name:"L"; Box name:"Box")");
    open();
    lister->refresh();
    EXPECT_EQ(added, (std::vector<int>{1}));
    EXPECT_EQ(scattersAdded, (std::vector<int>{1}));
    script(R"(TScatter name:"S2"; Sphere())");
    EXPECT_EQ(scattersAdded, (std::vector<int>{1, 1}));
    EXPECT_EQ(added, (std::vector<int>{1})) << "a scatter is no light";

    script(R"(delete (getNodeByName "S1"))");
    EXPECT_EQ(scattersRemoved, (std::vector<std::string>{"S1"}));
    EXPECT_TRUE(removed.empty());
    ASSERT_EQ(lister->getScatterRows().size(), 1);
    EXPECT_EQ(lister->getScatterRows()[0]->getName(), String(u"S2"));
    ip->FileReset();
    EXPECT_EQ(scattersRemoved.size(), 2u);
    EXPECT_TRUE(lister->getScatterRows().isEmpty());
}

TEST_F(ListerTest, EditsOfAScatterRowChangeTheScatterAndFollowItsType) {
    script(R"(TScatter name:"Scat")");
    open();
    lister->refresh();
    const SharedPtr<ScatterListerNode> row = lister->getScatterRows()[0];
    IParamBlock2& block = blockOf(node(u"Scat"));
    std::vector<int> changes;
    row->setChangeCallback([&](const int what) { changes.push_back(what); });

    row->setSeed(77);
    EXPECT_EQ(block.GetInt(ScatterParam::SEED), 77);
    row->setPointCloudPercent(25.f);
    EXPECT_FLOAT_EQ(block.GetFloat(ScatterParam::POINT_CLOUD_FRACTION), 0.25f);
    EXPECT_FLOAT_EQ(row->getPointCloudPercent(), 25.f);
    row->setEnable(false);
    EXPECT_FALSE(row->getEnable());
    EXPECT_EQ(changes,
              (std::vector<int>{ScatterParam::SEED, ScatterParam::POINT_CLOUD_FRACTION, ScatterParam::ENABLE}));

    struct Case {
        int type;
        ParamID countWritten;
    };
    for (const Case& c : {Case{ScatterType::SURFACE, ScatterParam::SURFACE_COUNT},
                          Case{ScatterType::VOLUME, ScatterParam::VOLUME_COUNT}, Case{ScatterType::SPLINE, 0}}) {
        SCOPED_TRACE(c.type);
        row->setScatterType(c.type);
        block.SetValue(ScatterParam::SURFACE_COUNT, 0, 10);
        block.SetValue(ScatterParam::VOLUME_COUNT, 0, 20);
        changes.clear();
        row->setInstanceCount(33);
        EXPECT_EQ(block.GetInt(ScatterParam::SURFACE_COUNT), c.countWritten == ScatterParam::SURFACE_COUNT ? 33 : 10);
        EXPECT_EQ(block.GetInt(ScatterParam::VOLUME_COUNT), c.countWritten == ScatterParam::VOLUME_COUNT ? 33 : 20);
        EXPECT_EQ(row->getInstanceCount(), c.countWritten ? 33 : 10) << "a spline shows the surface count";
        // The window has one column for both counts, under the surface count's id.
        EXPECT_EQ(changes, c.countWritten ? std::vector<int>{ScatterParam::SURFACE_COUNT} : std::vector<int>{});
    }

    row->setWireColor(Rgb(1.2f, -0.1f, 0.5f));
    EXPECT_EQ(node(u"Scat").GetWireColor(), DWORD(255 | 0 << 8 | 128 << 16));
    EXPECT_TRUE(row->getWireColor() == Rgb(1.f, 0.f, 128.f / 255.f, 1.f));
}

TEST_F(ListerTest, RegeneratingAScatterRowPlacesTheInstancesAgain) {
    script(R"(Plane name:"Ground"; Box name:"Rock" isHidden:true; TScatter name:"Scat" automaticUpdates:false)");
    IParamBlock2& block = blockOf(node(u"Scat"));
    appendToScatterList(block, ScatterParam::DISTRIBUTION_OBJECTS, node(u"Ground"));
    appendToScatterList(block, ScatterParam::SCATTERED_OBJECTS, node(u"Rock"));
    open();
    lister->refresh();
    const SharedPtr<ScatterListerNode> row = lister->getScatterRows()[0];
    auto& scatter =
        dynamic_cast<Scatter::FpInterface&>(*node(u"Scat").GetObjectRef()->GetInterface(SCATTER_FP_INTERFACE_ID));
    const auto firstHeight = [&] {
        Scatter::InstanceRecord record;
        return scatter.getInstance(0, 0, record) ? record.transform.GetTrans().z : -1.f;
    };
    row->setInstanceCount(5);
    row->regenerate();
    EXPECT_EQ(scatter.getInstanceCount(), 5);
    EXPECT_NEAR(firstHeight(), 0.f, 1e-3f);
    node(u"Ground").SetNodeTM(0, TransMatrix(Point3(0.f, 0.f, 50.f)));
    EXPECT_NEAR(firstHeight(), 0.f, 1e-3f) << "the kept result";
    row->regenerate();
    EXPECT_NEAR(firstHeight(), 50.f, 1e-3f);
}

TEST_F(ListerTest, AScatterRowShowsItsDensitySizeInDisplayUnits) {
    script(R"(TScatter name:"Scat")");
    open();
    lister->refresh();
    const SharedPtr<ScatterListerNode> row = lister->getScatterRows()[0];
    IParamBlock2& block = blockOf(node(u"Scat"));
    row->setScatterType(ScatterType::SURFACE);
    const Units restore;
    ASSERT_TRUE(SetMasterUnitInfo(UNITS_METERS, 1.f));
    ASSERT_TRUE(SetDisplayUnit(UNITS_CENTIMETERS));
    block.SetValue(ScatterParam::INSTANCES_DENSITY_SQUARE_SIZE, 0, 0.1f);
    EXPECT_NEAR(row->getDensitySize(), 10.f, 1e-4f);
    row->setDensitySize(20.f);
    EXPECT_NEAR(block.GetFloat(ScatterParam::INSTANCES_DENSITY_SQUARE_SIZE), 0.2f, 1e-6f);
    EXPECT_NEAR(row->getDensitySizeDefault(),
                block.GetParamDef(ScatterParam::INSTANCES_DENSITY_SQUARE_SIZE).def.f * 100.f, 1e-3f);
    block.SetValue(ScatterParam::INSTANCES_DENSITY_SQUARE_SIZE, 0, -0.5f);
    EXPECT_FLOAT_EQ(row->getDensitySize(), -0.5f) << "a sign does not convert: the system value";

    row->setScatterType(ScatterType::SPLINE);
    row->setDensitySize(30.f);
    EXPECT_FLOAT_EQ(block.GetFloat(ScatterParam::INSTANCES_DENSITY_SQUARE_SIZE), -0.5f);
    EXPECT_FLOAT_EQ(block.GetFloat(ScatterParam::INSTANCES_VOLUME_DENSITY_CUBE_SIZE),
                    block.GetParamDef(ScatterParam::INSTANCES_VOLUME_DENSITY_CUBE_SIZE).def.f);
}

} // namespace
} // namespace Testing
