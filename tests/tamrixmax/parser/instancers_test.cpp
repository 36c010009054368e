#include "tests/tamrixmax/parser/parsertest.h"

#include "tamrixmax/parsers/vendors/converters.h"
#include "tamrixmax/tamrixapi/maxinstancedata.h"

#include <engine/material.h>
#include <vendors/instancers.h>
#include <vendors/multiscatter.h>

#include <cmath>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

/// Two hidden models: a box "A" with material "red", a sphere "B" with "blue". Their copies show all the same.
constexpr std::string_view MODELS = R"(
    for name in #("A", "B", "F", "I", "R", "M1", "M2", "M3", "P") do (
        n = getNodeByName name; if n != undefined then delete n)
    red = Standardmaterial name:"red"; blue = Standardmaterial name:"blue"
    a = Box name:"A" material:red pos:[0, 0, -500]
    b = Sphere name:"B" material:blue pos:[0, 0, -500]
    a.isHidden = true; b.isHidden = true
)";

class Instancers : public ParserTest {
protected:
    Instancers() {
        Vendors::Instancers::install();
        Vendors::MultiScatter::install();
        Vendors::Instancers::calls().clear();
        Vendors::MultiScatter::calls().clear();
    }

    void parseWithModels(const std::string& scene) { parse(std::string(MODELS) + scene); }

    /// The instances of every group, each as "node x y z material".
    std::vector<std::string> placed() const {
        std::vector<std::string> found;
        for (const IGeometryGroup* group : groups()) {
            for (int i = 0; i < group->getInstanceCount(); ++i) {
                const IInstance& instance = group->getInstance(i);
                const Pos p = instance.getTransform().value.getTranslation();
                const auto& material =
                    dynamic_cast<const NativeMtlData&>(instance.getMaterialSet(0).material->getRecord());
                found.push_back(MSTR(instance.getNode()->GetName()).ToUTF8() + " " +
                                std::to_string(int(std::lround(p.x))) + " " + std::to_string(int(std::lround(p.y))) +
                                " " + std::to_string(int(std::lround(p.z))) + " " +
                                std::string(String(material.name).toUtf8().data()));
            }
        }
        return found;
    }

    static const MaxInstanceData& dataOf(const IInstance& instance) {
        return dynamic_cast<const MaxInstanceData&>(*instance.getInstanceData());
    }
};

TEST_F(Instancers, ForestCopiesStandWhereItPlacesThemWithTheirOverridesAndOneGroupPerModel) {
    parseWithModels(R"(
        green = Standardmaterial name:"green"
        Forest name:"F" pos:[5, 7, 0] count:5 spacing:10 model_a:a model_b:b material_b:green tinted:true)");
    ASSERT_EQ(groups().size(), 2);
    // Copies alternate between the models; those of B wear the forest's material in place of its own.
    EXPECT_THAT(placed(),
                ElementsAre("A 5 7 0 red", "A 25 7 0 red", "A 45 7 0 red", "B 15 7 0 green", "B 35 7 0 green"));
    const MaxInstanceData& third = dataOf(groups()[0]->getInstance(1));
    EXPECT_EQ(third.instanceIndex, 2);
    EXPECT_EQ(third.sourceNode, &node(u"F"));
    EXPECT_FLOAT_EQ(third.color.r, 3.f / 5.f);
    EXPECT_NE(third.hash, dataOf(groups()[0]->getInstance(0)).hash);
    EXPECT_THAT(Vendors::Instancers::calls(),
                ElementsAre("Forest.static.28", "Forest.51", "Forest.49", "Forest.50", "Forest.52"));
}

TEST_F(Instancers, ForestCopiesWithoutAModelAreLeftOut) {
    parseWithModels("Forest name:\"F\" count:4 model_a:a");
    EXPECT_THAT(placed(), ElementsAre("A 0 0 0 red", "A 20 0 0 red"));
}

TEST_F(Instancers, NodeInstancerTurnsEachCopyBeforePlacingItInTheReferenceNodesSpace) {
    parseWithModels(R"(
        r = Dummy name:"R" pos:[0, 100, 0] rotation:(eulerAngles 0 0 90)
        NodeInstancer name:"I" reference:r model:a count:3 spacing:10 twist:90)");
    // Along X of the reference, which points along Y of the world.
    EXPECT_THAT(placed(), ElementsAre("A 0 100 0 red", "A 0 110 0 red", "A 0 120 0 red"));
    const IGeometryGroup& group = onlyGroup();
    // The second copy is turned a quarter more than the reference: its X points along -X of the world.
    EXPECT_NEAR(group.getInstance(1).getTransform().value.transformDir(Dir(1.f, 0.f, 0.f)).x, -1.f, 1e-5f);
    EXPECT_EQ(dataOf(group.getInstance(2)).instanceIndex, 2);
    EXPECT_THAT(Vendors::Instancers::calls(),
                ElementsAre("NodeInstancer.10", "NodeInstancer.13", "NodeInstancer.12", "NodeInstancer.13",
                            "NodeInstancer.12", "NodeInstancer.13", "NodeInstancer.12"));

    parseWithModels("NodeInstancer name:\"I\" count:3");
    EXPECT_THAT(placed(), IsEmpty());
}

TEST_F(Instancers, MultiScatterCopiesOfAllItsObjectsAreReadOnceAPerParse) {
    parseWithModels(R"(
        MultiScatter name:"M1" pos:[0, 0, 10] count:2 spacing:10 model:a
        MultiScatter name:"M2" pos:[0, 50, 0] count:1 model:b
        MultiScatter name:"M3" count:2)");
    EXPECT_THAT(placed(), ElementsAre("A 0 0 10 red", "A 10 0 10 red", "B 0 50 0 blue"));
    EXPECT_EQ(dataOf(groups()[0]->getInstance(1)).instanceIndex, 1);
    EXPECT_EQ(dataOf(groups()[0]->getInstance(1)).sourceNode, &node(u"A"));
    EXPECT_THAT(Vendors::MultiScatter::calls(),
                ElementsAre("calculateScatterProxy", "getScatterProxyCount", "getScatterProxy", "freeScatterProxy"));
    EXPECT_TRUE(parser->getRegistry().multiscatterNodes.contains(Animatable::GetHandleByAnim(&node(u"A"))));
    EXPECT_TRUE(loadMultiScatterBridge());
}

TEST_F(Instancers, MeshInstancerMakesOneGroupPerMeshWithAnInstanceForEachCopy) {
    parseWithModels(R"(MeshInstancer name:"P" material:red pos:[0, 0, 3] count:5 spacing:10 meshes:2 size:4)");
    ASSERT_EQ(groups().size(), 2);
    EXPECT_THAT(placed(), ElementsAre("P 0 0 3 red", "P 20 0 3 red", "P 40 0 3 red", "P 10 0 3 red", "P 30 0 3 red"));
    // The second mesh is twice as wide as the first.
    EXPECT_EQ(groups()[0]->getPrimitiveCount(), 2);
    EXPECT_FLOAT_EQ(groups()[1]->getPositions(0)[1].x - groups()[1]->getPositions(0)[0].x, 8.f);
    EXPECT_THAT(Vendors::Instancers::calls(), ElementsAre("MeshInstancer.31", "MeshInstancer.27", "MeshInstancer.29",
                                                          "MeshInstancer.30", "MeshInstancer.28", "MeshInstancer.32"));

    parseWithModels(R"(MeshInstancer name:"P" count:5 meshes:1)");
    ASSERT_EQ(groups().size(), 1);
    EXPECT_EQ(onlyGroup().getInstanceCount(), 5);
    parseWithModels(R"(MeshInstancer name:"P" count:5 meshes:0)");
    EXPECT_TRUE(groups().isEmpty());
}

} // namespace
} // namespace Testing
