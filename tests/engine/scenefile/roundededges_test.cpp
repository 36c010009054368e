#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/io/xmlwriter.h"
#include "tests/support/common/folders.h"
#include "tests/support/common/shell.h"
#include "tests/support/engine/enginetest.h"
#include "tests/support/engine/scenefilerefusals.h"

#include <engine/geometry.h>
#include <engine/library.h>
#include <engine/resourcemanager.h>
#include <engine/roundededges.h>
#include <engine/scenefile.h>

#include <regex>
#include <sstream>

using namespace Tamrix;
using testing::HasSubstr;

namespace Testing {
namespace {

/// A map that describes itself as the application's round-edges map does, in one of its two algorithms.
class DescribedRounding final : public Abstract::Map {
public:
    explicit DescribedRounding(const char16_t* algorithm) : algorithm(algorithm) {}

    Rgb evalColor(IShadeContext&, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        return Rgb(0.f);
    }
    float evalMono(IShadeContext&, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        return 0.f;
    }
    Dir evalBump(IShadeContext&, MapEvalCache*) const override { return Dir::ZERO; }
    Optional<XmlWriterNode> exportXml(IResourceManager& resources) const override {
        XmlWriterNode element(u"map");
        element.addAttribute(u"class", u"RoundEdges");
        element.addChild(u"maxRadius", u"0.5");
        element.addChild(u"algorithm", algorithm);
        if (String(algorithm) == u"fast") {
            resources.requireEdgeTables();
        }
        return element;
    }
    String getName() const override { return u"Rounding"; }

private:
    const char16_t* algorithm;
};

/// A cube whose edges the application rounds without rays, as the renderer's meshes carry it, in a material whose
/// map asks for that.
class RoundedEdgesFile : public EngineTest {
protected:
    explicit RoundedEdgesFile(const char16_t* algorithm = u"fast") : folder(newScratchFolder()) {
        settings->set(Prop::PASS_LIMIT, 1);
        scene.setCamera(camera);
        IGeometryGroup& group = scene.getGeometryGroup(-1);
        addCube(group);
        group.setCustomData(makeShared<RoundedEdgesData>(group));
        addInstance(group, diffuseMtl(ColorOrMap(Rgb(0.5f), makeShared<DescribedRounding>(algorithm))));
        original = &dynamic_cast<const RoundedEdgesData&>(*group.getCustomData()).getInfo();
    }

    Io::Path path(const std::string& name) const { return Io::Path(String::fromUtf8(folder + "/" + name)); }

    static SharedPtr<ICore> newCore() {
        return Library::createCore(u"Other", makeShared<MemorySettings>(), makeShared<DiscardingLogger>());
    }

    std::string folder;
    const StaticMeshInfo* original = nullptr;
};

TEST_F(RoundedEdgesFile, TheEdgeTableComesBackAsTheMeshBuiltItAndRoundsAlike) {
    EXPECT_TRUE(SceneFile::write(*core, path("scene.scn")).isEmpty());
    const SharedPtr<ICore> other = newCore();
    SceneFile::read(*other, path("scene.scn"));
    ASSERT_EQ(other->getScene().getGeometryGroups().size(), 1);
    const auto* const data =
        dynamic_cast<const RoundedEdgesData*>(other->getScene().getGeometryGroups()[0]->getCustomData());
    ASSERT_NE(data, nullptr);

    const RoundedEdgeTable& built = original->getEdgeTable();
    const RoundedEdgeTable& read = data->getInfo().getEdgeTable();
    // A closed cube of twelve triangles has eighteen edges, each between two of them.
    ASSERT_EQ(built.edges.size(), 18u);
    ASSERT_EQ(read.edges.size(), built.edges.size());
    for (std::size_t e = 0; e < built.edges.size(); ++e) {
        const RoundedEdgeTable::Edge& a = built.edges[e];
        const RoundedEdgeTable::Edge& b = read.edges[e];
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(b.vertices[side], a.vertices[side]) << e;
            EXPECT_EQ(b.triangles[side], a.triangles[side]) << e;
            EXPECT_EQ(b.positions[side], a.positions[side]) << e;
            EXPECT_EQ(b.opposite[side], a.opposite[side]) << e;
        }
        EXPECT_EQ(b.triangleCount, 2) << e;
    }
    EXPECT_EQ(read.triangleEdges, built.triangleEdges);
    EXPECT_EQ(read.smoothEdges, built.smoothEdges);
    // The six diagonals stay sharp, the twelve edges of the cube are hard.
    EXPECT_EQ(std::count(built.smoothEdges.begin(), built.smoothEdges.end(), true), 6);

    // Near an edge, and at the middle of a face.
    for (const Dir& weights : {Dir(0.9f, 0.05f, 0.05f), Dir(0.05f, 0.05f, 0.9f), Dir(0.34f, 0.33f, 0.33f)}) {
        for (int triangle = 0; triangle < 12; ++triangle) {
            const Dir expected = original->getRoundedNormal(triangle, weights, 0.5f);
            EXPECT_LT(length(data->getInfo().getRoundedNormal(triangle, weights, 0.5f) - expected), 1e-3f) << triangle;
        }
    }
}

// The table is outside input that a query walks: every count and index is checked before the scene is touched.
TEST_F(RoundedEdgesFile, ATableAtFaultIsRefusedWithItsFault) {
    SceneFile::write(*core, path("good.scn"));
    const std::string good = readRealFile(folder + "/good.scn");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(good, match, std::regex("<edges>([^<]*)</edges>")));
    const std::size_t start = std::size_t(match.position(1));
    std::vector<int> fields;
    std::istringstream stream(match[1].str());
    for (int value = 0; stream >> value;) {
        fields.push_back(value);
    }
    ASSERT_EQ(fields.size(), 180u);
    const auto withEdges = [&](std::vector<int> changed) {
        std::string text;
        for (const int value : changed) {
            text += (text.empty() ? "" : " ") + std::to_string(value);
        }
        return std::string(good).replace(start, std::size_t(match.length(1)), text);
    };
    const auto withField = [&](const int field, const int value) {
        std::vector<int> changed = fields;
        changed[std::size_t(field)] = value;
        return withEdges(changed);
    };
    // Edge 0 moved onto a triangle that does not hold it.
    const int otherTriangle = fields[2] == 0 ? 11 : 0;
    std::vector<int> shortened(fields.begin(), fields.end() - 1);

    const std::pair<std::string, std::string> cases[] = {
        {withEdges(shortened), "the edges do not come in 10s"},
        {withField(0, 99), "edge 0 names vertex 99 of"},
        {withField(2, 12), "edge 0 names triangle 12 of 12"},
        {withField(3, -2), "edge 0 names triangle -2 of 12"},
        {withField(4, 3), "edge 0 names place 3 of 3"},
        {withField(7, 99), "edge 0 names vertex 99 of"},
        {withField(8, 3), "edge 0 has 3 triangles"},
        {withField(9, 2), "edge 0 is smooth by 2"},
        {withField(2, otherTriangle), "edge 0 does not lie on its first triangle"},
        {withField(3, otherTriangle), "edge 0 is not the edge of triangle " + std::to_string(otherTriangle)},
        {std::regex_replace(good, std::regex("<triangleEdges>[0-9]+ "), "<triangleEdges>"),
         "36 triangle edges expected, 35 found"},
        {std::regex_replace(good, std::regex("<triangleEdges>[0-9]+"), "<triangleEdges>18"),
         "triangle 0 names edge 18 of 18"},
        {std::regex_replace(good, std::regex("<triangleEdges>[^<]*</triangleEdges>"), ""),
         "\"triangleEdges\" is missing"},
    };
    const SharedPtr<ICore> other = newCore();
    expectSceneFilesRefused(*other, folder, cases, "roundedEdges", [&](const std::string& fault) {
        EXPECT_TRUE(other->getScene().getGeometryGroups().isEmpty()) << fault;
    });
}

// The maps of a file describe themselves again as they were read, a fast rounding within a mix included, and ask for
// the tables as the application's maps did.
TEST_F(RoundedEdgesFile, AFileReadAndWrittenAgainKeepsTheTablesThatItsMapsAskFor) {
    SceneFile::write(*core, path("scene.scn"));
    const std::string written = readRealFile(folder + "/scene.scn");
    const std::size_t at = written.find("<map class=\"RoundEdges\"");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = written.find("</map>", at) + 6;
    std::string mixed = written;
    mixed.replace(at, end - at,
                  "<map class=\"Mix\"><operation>mix</operation><a><map class=\"Solid\">0 0 0</map></a>"
                  "<b><map class=\"Solid\">1 1 1</map></b><amountB>" +
                      written.substr(at, end - at) + "</amountB></map>");
    writeRealFile(folder + "/mixed.scn", mixed);
    for (const char* name : {"scene.scn", "mixed.scn"}) {
        const SharedPtr<ICore> other = newCore();
        SceneFile::read(*other, path(name));
        EXPECT_TRUE(SceneFile::write(*other, path("again.scn")).isEmpty()) << name;
        EXPECT_NE(readRealFile(folder + "/again.scn").find("<roundedEdges>"), std::string::npos) << name;
    }
}

class PreciseRoundedEdgesFile : public RoundedEdgesFile {
protected:
    PreciseRoundedEdgesFile() : RoundedEdgesFile(u"precise") {}
};

// Without a fast rounding in the file, the meshes' tables would only make it longer.
TEST_F(PreciseRoundedEdgesFile, AFileWithoutTheFastRoundingCarriesNoEdgeTable) {
    EXPECT_TRUE(SceneFile::write(*core, path("scene.scn")).isEmpty());
    EXPECT_EQ(readRealFile(folder + "/scene.scn").find("roundedEdges"), std::string::npos);
}

// Data that the file has no place for is named, not dropped in silence.
TEST_F(RoundedEdgesFile, OtherDataOfTheApplicationIsNamedAsLeftOut) {
    scene.getGeometryGroups()[0]->setCustomData(makeShared<IGeometryGroupCustomData>());
    const Stack<String> omitted = SceneFile::write(*core, path("scene.scn"));
    ASSERT_EQ(omitted.size(), 1);
    EXPECT_THAT(omitted[0].toStdString(), HasSubstr("own data of a geometry group"));
}

} // namespace
} // namespace Testing
