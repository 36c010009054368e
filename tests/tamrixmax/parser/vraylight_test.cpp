#include "tamrixmax/parsers/materialfactory/foreignmtls.h"
#include "tamrixmax/parsers/vendors/vraylight.h"
#include "tests/support/host/foreignclass.h"
#include "tests/tamrixmax/parser/parsertest.h"

#include <engine/material.h>
#include <vendors/vraylight.h>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

/// What the host puts in place of a light whose plug-in is missing: its block has only some of V-Ray's ids.
class MissingLight final : public ForeignObject<LightObject> {
public:
    static constexpr SClass_ID SUPER_CLASS = LIGHT_CLASS_ID;
    using ForeignObject::ForeignObject;

    int NumParamBlocks() override { return 1; }
    RefResult EvalLightState(TimeValue, Interval&, LightState*) override { return REF_SUCCEED; }
    void SetUseLight(int) override {}
    BOOL GetUseLight() override { return TRUE; }
    void SetRGBColor(TimeValue, const Point3&) override {}
    Point3 GetRGBColor(TimeValue, Interval&) override { return {1.f, 1.f, 1.f}; }
    void SetIntensity(TimeValue, float) override {}
    float GetIntensity(TimeValue, Interval&) override { return 1.f; }
};

ForeignClass<MissingLight> missingLightClass(u"MissingLight", MISSING_PLUGIN_CLASS_ID,
                                             {boolParam(0, u"on", true), intParam(1, u"type")});

const std::string DELETE_LAMP = "if getNodeByName \"Lamp\" != undefined then delete (getNodeByName \"Lamp\"); ";

class VRayLights : public ParserTest {
protected:
    VRayLights() { Vendors::VRayLight::install(); }

    /// That of the only VRayLight.
    const IInstance& lamp() const {
        for (const IGeometryGroup* group : groups()) {
            if (group->getInstanceCount() == 1 &&
                group->getInstance(0).getNode()->GetObjectRef()->ClassID() == VRAY_LIGHT_CLASS_ID) {
                return group->getInstance(0);
            }
        }
        throw std::logic_error("No lamp");
    }

    const NativeMtlData& material() const { return *lamp().getMaterialSet(0).material->getData<NativeMtlData>(); }

    float area() const {
        const IGeometryGroup& group = lamp().getGroup();
        double total = 0.0;
        for (int i = 0; i < group.getPrimitiveCount(); ++i) {
            total += group.getPrimitiveArea(i, 0.5f);
        }
        return float(total);
    }
};

TEST_F(VRayLights, EachShapeBecomesAnEmitterOfItsSize) {
    parse("VRayLight name:\"Lamp\" type:0 size0:50 size1:25");
    EXPECT_NEAR(area(), 5000.f, 1e-2f);
    EXPECT_EQ(material().name, u"vrayLight_Lamp");
    EXPECT_EQ(layout(), "Lamp");

    parse(DELETE_LAMP + "VRayLight name:\"Lamp\" type:4 size0:10");
    // Sixteen triangles inside the circle.
    EXPECT_EQ(lamp().getGroup().getPrimitiveCount(), 16);
    EXPECT_NEAR(area(), 8.f * 100.f * std::sin(2.f * 3.14159265f / 16.f), 1e-2f);

    parse(DELETE_LAMP + "VRayLight name:\"Lamp\" type:3");
    EXPECT_EQ(lamp().getGroup().getPrimitiveCount(), 12);
    EXPECT_NEAR(area(), 6.f * 400.f, 1e-2f);

    parse(DELETE_LAMP + "shape = Plane name:\"Shape\" length:4 width:2 isHidden:true;"
                        "VRayLight name:\"Lamp\" type:3 mesh_source:shape");
    EXPECT_NEAR(area(), 8.f, 1e-3f);

    parse(DELETE_LAMP + "delete (getNodeByName \"Shape\"); VRayLight name:\"Lamp\" type:2 size0:0");
    ASSERT_EQ(lamp().getGroup().getSpheres().size(), 1u);
    EXPECT_NEAR(length(lamp().getTransform().at(0.5f).getLinear()[0]), 1e-6f, 1e-9f);
}

TEST_F(VRayLights, PhysicalUnitsDependOnTheAreaAndTheColour) {
    const auto emission = [&](const std::string& settings) {
        parse(DELETE_LAMP + "VRayLight name:\"Lamp\" type:0 size0:50 size1:25 multiplier:2 " + settings);
        return material().emission.constant;
    };
    const Rgb white = emission("normalizeColor:3");
    const Rgb twoSided = emission("normalizeColor:3 DoubleSided:true");
    const Rgb grey = emission("normalizeColor:3 color:(color 127.5 127.5 127.5)");
    EXPECT_GT(white.r, 0.f);
    EXPECT_NEAR(twoSided.r, white.r / 2.f, white.r * 1e-4f);
    EXPECT_TRUE(material().twoSidedEmission == false);
    // Twice as intense, at half the colour.
    EXPECT_NEAR(grey.r, white.r, white.r * 1e-3f);
    EXPECT_EQ(emission("").r, 2.f);
    EXPECT_THAT(reports(), IsEmpty());

    emission("normalizeColor:9");
    EXPECT_THAT(reports(), ElementsAre(isError(59, "VRayLight uses unsupported intensity unit")));
    EXPECT_EQ(material().emission.constant.r, 2.f);
    emission("color_mode:5");
    EXPECT_THAT(reports(), ElementsAre(isWarning(59, "VRayLight uses unsupported color mode")));
}

TEST_F(VRayLights, SwitchesReachTheMaterialSet) {
    parse("VRayLight name:\"Lamp\" invisible:true affect_reflections:false castShadows:false lightDistribution:0.8");
    const IMaterialSet& set = lamp().getMaterialSet(0);
    EXPECT_FALSE(set.visibleDirectly);
    EXPECT_FALSE(set.visibleInReflections);
    EXPECT_TRUE(set.visibleToGi && set.visibleInRefractions);
    EXPECT_TRUE(material().opacity.isBlack());
    EXPECT_FLOAT_EQ(material().emissionDirectionality, 0.56f);

    parse(DELETE_LAMP + "VRayLight name:\"Lamp\" on:false");
    EXPECT_TRUE(groups().isEmpty());
}

TEST_F(VRayLights, OneOfAnotherVersionIsLeftToTheHostWithoutAGroup) {
    missingLightClass.install();
    parse("MissingLight name:\"Old\"");
    EXPECT_TRUE(groups().isEmpty());
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(VRayLights, DirectionalityFollowsItsTable) {
    const std::pair<float, float> cases[] = {{0.8f, 0.56f}, {1.5f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {-1.f, 0.f}};
    for (const auto& [vray, ours] : cases) {
        EXPECT_FLOAT_EQ(vrayDirectionality(vray), ours) << vray;
    }
}

TEST_F(VRayLights, ADomeIsReportedAndLeavesNoGroup) {
    parse("VRayLight name:\"Sky\" type:1");
    EXPECT_TRUE(groups().isEmpty());
    EXPECT_THAT(reports(), ElementsAre(isError(3, "This type of VRayLight cannot be used with Tamrix yet")));
}

TEST_F(VRayLights, ItsListsSayWhichNodesItLights) {
    parse("a = Box name:\"A\"; b = Box name:\"B\"; VRayLight name:\"Lamp\" includeList:#(a)");
    const ExcludedNodes& included = material().emissionExcludeList;
    EXPECT_TRUE(included.isIncludeMode());
    EXPECT_TRUE(included.passes(&node(u"A")));
    EXPECT_FALSE(included.passes(&node(u"B")));

    parse(DELETE_LAMP + "VRayLight name:\"Lamp\" excludeList:#(b)");
    const ExcludedNodes& excluded = material().emissionExcludeList;
    EXPECT_FALSE(excluded.isIncludeMode());
    EXPECT_FALSE(excluded.passes(&node(u"B")));

    parse(DELETE_LAMP + "VRayLight name:\"Lamp\"");
    EXPECT_EQ(material().emissionExcludeList, ExcludedNodes());
}

TEST_F(VRayLights, ANameIsQuotedInTheScriptThatAsksForItsLists) {
    EXPECT_EQ(vrayNodeListScript(u"Lamp", true),
              u"\n            l = getNodeByName(\"Lamp\")\n            l.includeList\n        ");
    EXPECT_EQ(vrayNodeListScript(u"a\"b\\c\nd\re", false),
              u"\n            l = getNodeByName(\"a\\\"b\\\\c\\nd\\re\")\n            l.excludeList\n        ");

    // Unquoted, this name would end the text and delete the scene.
    script("a = Box name:\"A\"; lamp = VRayLight includeList:#(a)");
    script("lamp.name = \"Lamp\\\") ; delete a ; (\\\"\\\\\"");
    parse();
    EXPECT_NO_THROW(node(u"A"));
    const ExcludedNodes& included = material().emissionExcludeList;
    EXPECT_TRUE(included.isIncludeMode());
    EXPECT_TRUE(included.isListed(&node(u"A")));
}

} // namespace
} // namespace Testing
