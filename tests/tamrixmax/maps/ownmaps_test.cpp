#include "tamrixlib/io/xmlwriter.h"
#include "tamrixmaxshared/contract/triplanartex.h"
#include "tamrixmaxshared/contract/uvwrandomizertex.h"
#include "tests/tamrixmax/maps/maptest.h"

#include <engine/resourcemanager.h>
#include <host/paramblock.h>

#include <rapidxml/rapidxml.hpp>

using namespace Tamrix;
using testing::HasSubstr;

namespace Testing {
namespace {

/// The renderer's view of the compositing and utility maps: what each shows at the engine's point, and the elements
/// that they add to an exported scene.
class OwnMaps : public MapTest {
protected:
    /// The element, once an XML parser has read it.
    /// With `knowsNodes` false, what is written leaves out every node.
    std::string exported(Texmap* map, const bool knowsNodes = true) {
        struct FileNames : IResourceManager {
            void exportColorOrMap(const ColorOrMap&, XmlWriterNode&, int) override { ADD_FAILURE(); }
            String registerImage(const Io::Path& path) override { return path.fileName(); }
            String registerDataFile(const Io::Path& path) override { return path.fileName(); }
            Optional<String> referToNode(const INode* node) override {
                return knowsNodes ? IResourceManager::referToNode(node) : Optional<String>();
            }
            bool knowsNodes = true;
        } resources;
        resources.knowsNodes = knowsNodes;
        const MaxMap adapter(params, nullptr, map);
        const std::string text = adapter.exportXml(resources)->toString(false).toStdString();
        std::string parsed = text;
        rapidxml::xml_document<> document;
        document.parse<rapidxml::parse_validate_closing_tags>(parsed.data());
        EXPECT_STREQ(document.first_node()->name(), "map");
        return text;
    }
};

TEST_F(OwnMaps, TheRaySwitchShowsEachKindOfRayItsInput) {
    Texmap* map = scripted("TamrixRaySwitch giColor:(color 255 0 0) refractColor:(color 0 0 255) "
                           "reflectTexmap:(TamrixColor color:(color 0 255 0))");
    const std::pair<RayKind, Rgb> cases[] = {{RayKind::NORMAL, {1.f, 0.f, 0.f}},
                                             {RayKind::REFLECTED, {0.f, 1.f, 0.f}},
                                             {RayKind::REFRACTED, {0.f, 0.f, 1.f}},
                                             {RayKind::DIRECT, Rgb::BLACK}};
    for (const auto& [kind, expected] : cases) {
        point.rayKind = kind;
        EXPECT_EQ(colorOf(map), expected) << int(kind);
    }
    const std::string text = exported(map);
    EXPECT_THAT(text, HasSubstr("<map class=\"RaySwitcher\" originalMapClass=\"RaySwitchTex\"><direct><map "
                                "class=\"Solid\">0 0 0</map></direct><reflect><map class=\"Solid\" "
                                "originalMapClass=\"ColorTex\">0 1 0</map></reflect><refract><map class=\"Solid\">0 0 1"
                                "</map></refract><base><map class=\"Solid\">1 0 0</map></base></map>"));
}

TEST_F(OwnMaps, TheFrontBackMapShowsTheSideThatWasHit) {
    Texmap* map = scripted("TamrixFrontBack frontTexmap:(TamrixColor color:(color 255 0 0))");
    EXPECT_EQ(colorOf(map), Rgb(1.f, 0.f, 0.f));
    point.backside = true;
    EXPECT_TRUE(isNear(colorOf(map), Rgb(0.3f, 0.7f, 0.3f), 1e-6f));
    // A ray that left the scene has no side; it counts as the front.
    point.kind = ContextKind::ENVIRONMENT;
    EXPECT_EQ(colorOf(map), Rgb(1.f, 0.f, 0.f));
}

TEST_F(OwnMaps, TheMixMapExportsTheEnginesOperationsAndIsEvaluatedForTheOthers) {
    Texmap* map = scripted("TamrixMix mixOperation:6 mixAmount:0.5 mixInSRgb:off colorTop:(color 255 0 0)");
    EXPECT_THAT(exported(map), HasSubstr("<map class=\"mix\" originalMapClass=\"MixTex\"><operation>mix</operation>"
                                         "<amountB><map class=\"Solid\">0.5 0.5 0.5</map></amountB>"));
    EXPECT_TRUE(isNear(colorOf(map), Rgb(0.5f, 0.f, 0.f), 1e-6f));
    script("environmentMap.mixOperation = 9");
    EXPECT_TRUE(isNear(colorOf(map), Rgb(0.5f, 0.f, 0.f), 1e-6f));
}

TEST_F(OwnMaps, TheDataMapShowsWhatTheEngineKnowsOfThePoint) {
    Texmap* map = scripted("TamrixData()");
    const MaxInstanceData instance = instanceOf(ip->GetRootNode());
    point.instance = &instance;
    point.position = {1.f, 2.f, 3.f};
    point.ray.origin = {1.f, 2.f, 13.f};
    EXPECT_TRUE(isNear(colorOf(map), Rgb(0.1f, 0.2f, 0.3f), 1e-6f)) << "a new map shows the wire colour";
    const std::pair<int, Rgb> cases[] = {
        {10, {1.f, 2.f, 3.f}}, {11, {0.5f, 0.5f, 1.f}}, {12, {0.5f, 0.5f, 1.f}}, {13, Rgb(1.f)},
        {14, Rgb(10.f)},       {15, Rgb::BLACK},        {17, {0.5f, 0.5f, 0.f}},
    };
    for (const auto& [mode, expected] : cases) {
        script("environmentMap.mode = " + std::to_string(mode));
        EXPECT_TRUE(isNear(colorOf(map), expected, 1e-5f)) << mode;
    }
    point.backside = true;
    script("environmentMap.mode = 15");
    EXPECT_EQ(colorOf(map), Rgb(1.f));
    // A ray that left the scene shows nothing.
    point.kind = ContextKind::ENVIRONMENT;
    EXPECT_EQ(colorOf(map), Rgb::BLACK);

    script("environmentMap.mode = 11");
    EXPECT_THAT(exported(map),
                HasSubstr("<map class=\"Data\" originalMapClass=\"DataTex\"><mode>shadingNormal</mode>"));
    script("environmentMap.mode = 7");
    EXPECT_THAT(exported(map), HasSubstr("<map class=\"ToneMap\" originalMapClass=\"DataTex\"><abs>1</abs><child><map "
                                         "class=\"Data\" originalMapClass=\"DataTex\"><mode>dUvw</mode><uvMap>"
                                         "<mapChannel>1</mapChannel><mode>uvw</mode></uvMap></map></child></map>"));
}

/// A point on the triangle (0, 0, 0), (10, 0, 0), (0, 10, 0), at its corners' weights.
struct TrianglePoint final : FixedShadeContext {
    Dir weights;

    Dir getBarycentricCoords() const override { return weights; }
    Optional<std::array<Pos, 3>> getReferencePositions() const override {
        return std::array<Pos, 3>{Pos(0.f, 0.f, 0.f), Pos(10.f, 0.f, 0.f), Pos(0.f, 10.f, 0.f)};
    }
};

TEST_F(OwnMaps, TheWireMapColoursEdgesAndCornersByTheirDistanceAndExportsOnlyWhatIsShown) {
    Texmap* map = scripted("TamrixWire baseColor:(color 0 0 0) edgeColor:(color 255 0 0) vertexColor:(color 0 0 255) "
                           "widthMode:1 edgeWidthWorld:1 verticesOn:on vertexWidthWorld:2 falloff:0.5");
    const auto colorAt = [&](const float x, const float y) {
        const MaxMap adapter(params, nullptr, map);
        TrianglePoint at;
        at.weights = {1.f - 0.1f * x - 0.1f * y, 0.1f * x, 0.1f * y};
        float alpha = 0.f;
        return adapter.evalColor(at, nullptr, alpha);
    };
    // The half widths are 0.5 and 1; the weights fade over the outer half of each.
    EXPECT_TRUE(isNear(colorAt(5.f, 0.2f), Rgb(1.f, 0.f, 0.f), 1e-5f));
    EXPECT_TRUE(isNear(colorAt(5.f, 0.375f), Rgb(0.5f, 0.f, 0.f), 1e-5f));
    EXPECT_TRUE(isNear(colorAt(5.f, 0.6f), Rgb::BLACK, 1e-5f));
    EXPECT_TRUE(isNear(colorAt(0.3f, 0.3f), Rgb(0.f, 0.f, 1.f), 1e-5f)) << "a corner covers its edges";
    EXPECT_TRUE(isNear(colorAt(4.5f, 4.5f), Rgb::BLACK, 1e-5f)) << "the long edge is 0.71 away";
    EXPECT_TRUE(isNear(colorAt(4.9f, 4.9f), Rgb(1.f, 0.f, 0.f), 1e-5f));
    EXPECT_TRUE(isNear(colorOf(map), Rgb::BLACK, 0.f)) << "a point without a triangle has no wire";

    EXPECT_THAT(exported(map),
                HasSubstr("<map class=\"Wire\" originalMapClass=\"WireTex\"><base><map class=\"Solid\">0 "
                          "0 0</map></base><worldSpace>1</worldSpace><falloff>0.5</falloff><edge>1 0 0"
                          "</edge><edgeWidth>1</edgeWidth><allEdges>0</allEdges><vertex>0 0 1</vertex>"
                          "<vertexWidth>2</vertexWidth></map>"));
    // A width of 0 hides what it measures, whatever its switch says; so does the other measure's width.
    script("environmentMap.edgeWidthWorld = 0; environmentMap.vertexWidthPixels = 0");
    EXPECT_TRUE(isNear(colorAt(5.f, 0.2f), Rgb::BLACK, 1e-5f));
    EXPECT_THAT(exported(map), HasSubstr("<falloff>0.5</falloff><vertex>0 0 1</vertex><vertexWidth>2</vertexWidth>"));
    script("environmentMap.widthMode = 0");
    EXPECT_THAT(exported(map), HasSubstr("<worldSpace>0</worldSpace><falloff>0.5</falloff><edge>1 0 0</edge>"
                                         "<edgeWidth>0.3</edgeWidth><allEdges>0</allEdges></map>"));
}

TEST_F(OwnMaps, TheUvwRandomizerExportsItsModeMixedSeedAndRangesInDegrees) {
    Texmap* map = scripted("TamrixUvwRandomizer input:(TamrixColor color:(color 0 255 0))");
    EXPECT_THAT(exported(map),
                HasSubstr("<map class=\"UvwRandomizer\" originalMapClass=\"UvwRandomizerTex\"><mode>Instance</mode>"
                          "<seed>0</seed><uOffset><from>0</from><to>0</to><step>0</step></uOffset><vOffset><from>0"
                          "</from><to>0</to><step>0</step></vOffset><wRotation><from>0</from><to>0</to><step>0</step>"
                          "</wRotation><uScale><from>1</from><to>1</to><step>0</step></uScale><vScale><from>1</from>"
                          "<to>1</to><step>0</step></vScale><lockScale>0</lockScale><input><map class=\"Solid\" "
                          "originalMapClass=\"ColorTex\">0 1 0</map></input></map>"));
    IParamBlock2& block = *map->GetParamBlock(0);
    block.SetValue(UvwRandomizerTexParam::W_ROTATION_FROM, 0, PI / 2.f);
    block.SetValue(UvwRandomizerTexParam::W_ROTATION_TO, 0, PI / 2.f);
    block.SetValue(UvwRandomizerTexParam::LOCK_SCALE, 0, TRUE);
    script("environmentMap.mode = 6; environmentMap.seed = 1");
    const std::string text = exported(map);
    EXPECT_THAT(text, HasSubstr("<mode>ComponentId</mode><seed>1954763057</seed>"));
    EXPECT_THAT(text, HasSubstr("<wRotation><from>90</from><to>90</to><step>0</step></wRotation>"));
    EXPECT_THAT(text, HasSubstr("<lockScale>1</lockScale>"));
}

TEST_F(OwnMaps, TheOcclusionMapExportsAMixByTheEnginesOcclusionAndItsExclusions) {
    script("a = Box()");
    Texmap* map = scripted("TamrixAO colorUnoccluded:(color 0 0 255) maxDistance:25 excludeList:#(a) excludeMode:1 "
                           "texmapDistance:(TamrixColor color:(color 255 255 255))");
    const std::string text = exported(map);
    EXPECT_THAT(text, HasSubstr("<map class=\"Mix\" originalMapClass=\"AoTex\"><operation>mix</operation><amountB><map "
                                "class=\"AmbientOcclusion\"><samples>12</samples><concentration>0</concentration>"
                                "<spread>1</spread><normalMode>0</normalMode>"));
    EXPECT_THAT(text, HasSubstr("<maxDistance>25</maxDistance><mappedDistance><map class=\"Solid\" "
                                "originalMapClass=\"ColorTex\">1 1 1</map></mappedDistance><excludeMode>List"
                                "</excludeMode><includeExclude><excluded>"));
    EXPECT_THAT(text, HasSubstr("</amountB><a><map class=\"Solid\">0 0 1</map></a><b><map class=\"Solid\">0 0 0</map>"
                                "</b></map>"));
    // The list is kept, but not written, while another mode is chosen; the mode names what is left out.
    script("environmentMap.excludeMode = 2");
    EXPECT_THAT(exported(map), HasSubstr("<excludeMode>Same</excludeMode></map>"));
    script("environmentMap.excludeMode = 3");
    EXPECT_THAT(exported(map), HasSubstr("<excludeMode>Other</excludeMode></map>"));
    // A node that the file leaves out hides nothing there, so an exclusion of it excludes nothing, and an inclusion of
    // it includes nothing.
    script("environmentMap.excludeMode = 1");
    EXPECT_THAT(exported(map, false), HasSubstr("<excludeMode>List</excludeMode></map>"));
    script("environmentMap.includeMod = on");
    EXPECT_THAT(exported(map, false), HasSubstr("<excludeMode>List</excludeMode><includeExclude/></map>"));
    script("environmentMap.excludeMode = 1; environmentMap.excludeList = #(); environmentMap.includeMod = on");
    EXPECT_THAT(exported(map), HasSubstr("<excludeMode>List</excludeMode><includeExclude/></map>"));
    script("environmentMap.excludeMode = 0");
    EXPECT_THAT(exported(map), HasSubstr("<excludeMode>List</excludeMode></map>"));
}

TEST_F(OwnMaps, TheTriplanarMapProjectsAlongTheAxesOfItsSpaceAndEvaluatesOnlyAxesOfWeight) {
    Texmap* map = scripted("TamrixTriplanar space:1 blend:0");
    int evaluations = 0;
    ForeignMap* coordinates = foreignMap({});
    coordinates->evaluate = [&](ShadeContext& context) {
        ++evaluations;
        const Point3 uvw = context.UVW(1);
        return AColor(uvw.x, uvw.y, uvw.z, 1.f);
    };
    map->GetParamBlock(0)->SetValue(TriplanarTexParam::TEXMAP_X, 0, coordinates);
    point.position = {50.f, 0.f, 0.f};
    point.normal = Dir::UNIT_Z;
    // Scale 100 in world space: the point lies half a repeat along X from the middle.
    EXPECT_TRUE(isNear(colorOf(map), Rgb(1.f, 0.5f, 0.5f), 1e-6f));
    EXPECT_EQ(evaluations, 1);
    point.position = {0.f, 0.f, 0.f};
    EXPECT_TRUE(isNear(colorOf(map), Rgb(0.5f, 0.5f, 0.5f), 1e-6f));

    // From below, the Z projection is mirrored, unless the legacy switch keeps it.
    point.position = {25.f, 0.f, 0.f};
    point.backside = true;
    EXPECT_TRUE(isNear(colorOf(map), Rgb(0.25f, 0.5f, 0.5f), 1e-6f));
    script("environmentMap.flipMappingOnBackside = on");
    EXPECT_TRUE(isNear(colorOf(map), Rgb(0.75f, 0.5f, 0.5f), 1e-6f));

    // Blend 1 with a normal between two axes evaluates both.
    script("environmentMap.blend = 1");
    point.normal = normalize(Dir(1.f, 0.f, 1.f));
    evaluations = 0;
    colorOf(map);
    EXPECT_EQ(evaluations, 2);
}

TEST_F(OwnMaps, TheRoundEdgesMapExportsItsRadiusSamplesAndRadiusMap) {
    Texmap* map = scripted("TamrixRoundEdges radius:2.5 samples:7 legacy:on "
                           "mapRadius:(TamrixColor color:(color 255 255 255))");
    EXPECT_THAT(exported(map), HasSubstr("<map class=\"RoundEdges\" originalMapClass=\"RoundEdgesTex\"><maxRadius>2.5"
                                         "</maxRadius><samples>7</samples><legacyMode>1</legacyMode><mappedRadius><map "
                                         "class=\"Solid\" originalMapClass=\"ColorTex\">1 1 1</map></mappedRadius>"
                                         "</map>"));
    script("environmentMap.mapOnRadius = off");
    EXPECT_THAT(exported(map), HasSubstr("<legacyMode>1</legacyMode></map>"));
}

TEST_F(OwnMaps, TheDistanceMapBlendsByTheDistanceToItsNodesAndWritesWhenItHasNone) {
    Texmap* map = scripted("TamrixDistance colorNear:(color 255 0 0) colorFar:(color 0 0 255) distanceNear:10 "
                           "distanceFar:30 nodes:#(Plane length:200 width:200)");
    point.position = {0.f, 0.f, 20.f};
    EXPECT_TRUE(isNear(colorOf(map), Rgb(0.5f, 0.f, 0.5f), 1e-5f));
    point.position = {0.f, 0.f, 5.f};
    EXPECT_TRUE(isNear(colorOf(map), Rgb(1.f, 0.f, 0.f), 1e-5f));

    // The material editor's ball shows the far side alone.
    params.globalContext.inMtlEdit = TRUE;
    EXPECT_TRUE(isNear(colorOf(map), Rgb(0.f, 0.f, 1.f), 1e-5f));
    params.globalContext.inMtlEdit = FALSE;

    // Without nodes, white text on red in the top left corner of the picture.
    map = scripted("TamrixDistance()");
    point.imagePosition = {90.f, 10.f};
    EXPECT_TRUE(isNear(colorOf(map), Rgb(1.f, 0.f, 0.f), 1e-5f));
    float brightest = 0.f;
    for (float x = 0.f; x < 40.f; x += 0.5f) {
        point.imagePosition = {x, 100.f - 8.f};
        brightest = std::max(brightest, colorOf(map).g);
    }
    EXPECT_GT(brightest, 0.9f) << "the text shows";
}

} // namespace
} // namespace Testing
