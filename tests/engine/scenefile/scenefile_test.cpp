#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/io/xmlreader.h"
#include "tests/support/common/failure.h"
#include "tests/support/common/folders.h"
#include "tests/support/common/shell.h"
#include "tests/support/engine/enginetest.h"
#include "tests/support/engine/fixedshadecontext.h"
#include "tests/support/engine/scenefilerefusals.h"

#include <engine/library.h>
#include <engine/logger.h>
#include <engine/map.h>
#include <engine/scenefile.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace Tamrix;
using testing::HasSubstr;

namespace Testing {
namespace {

class SceneFileTest : public EngineTest {
protected:
    SceneFileTest() : folder(newScratchFolder()) {}

    Io::Path path(const std::string& name) const { return Io::Path(String::fromUtf8(folder + "/" + name)); }

    /// A lit square and a ball that glows, seen through the fixture's camera.
    void buildScene() {
        settings->set(Prop::PASS_LIMIT, 2);
        settings->set(Prop::GI_AA_BALANCE, 8);
        scene.setCamera(camera);
        scene.setEnvironment(Rgb(0.2f, 0.3f, 0.4f, 1.f));
        addSquare(diffuseMtl(Rgb(0.8f, 0.5f, 0.2f, 1.f)));
        addBall(lightMtl(Rgb(4.f, 4.f, 4.f, 1.f)), placed(Pos(0.5f, 0.5f, 1.f), 0.3f));
    }

    static Picture renderWith(ICore& engine) {
        engine.beginRender();
        engine.render();
        engine.endRender();
        return {engine.getFrameBuffer().getImage(BEAUTY_CHANNEL)};
    }

    SharedPtr<ICore> newCore() const {
        return Library::createCore(u"Other", makeShared<MemorySettings>(), makeShared<DiscardingLogger>());
    }

    std::string folder;
};

TEST_F(SceneFileTest, ASceneReadBackRendersTheSamePicture) {
    buildScene();
    frameBuffer.setSize(Pixel(24, 16));
    const Stack<String> omitted = SceneFile::write(*core, path("scene.scn"));
    EXPECT_TRUE(omitted.isEmpty());
    const Picture original = renderWith(*core);

    const SharedPtr<ICore> other = newCore();
    SceneFile::read(*other, path("scene.scn"));
    EXPECT_EQ(other->getFrameBuffer().getSize(), Pixel(24, 16));
    EXPECT_EQ(other->getSettings().getInt(Prop::PASS_LIMIT), 2);
    const Picture copy = renderWith(*other);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            EXPECT_TRUE(isNear(copy.at(x, y), original.at(x, y), 1e-3f)) << x << ", " << y;
        }
    }
    EXPECT_GT(original.mean().r, 0.1f);
}

TEST_F(SceneFileTest, AMapWithoutADescriptionIsWrittenAsRedAndNamed) {
    settings->set(Prop::PASS_LIMIT, 1);
    scene.setCamera(camera);
    addSquare(lightMtl(ColorOrMap(Rgb(0.f), functionMap([](IShadeContext&) { return Rgb(0.f, 1.f, 0.f); }))));
    const Stack<String> omitted = SceneFile::write(*core, path("scene.scn"));
    ASSERT_EQ(omitted.size(), 1);
    EXPECT_THAT(omitted[0].toStdString(), HasSubstr("written as red"));

    const SharedPtr<ICore> other = newCore();
    SceneFile::read(*other, path("scene.scn"));
    EXPECT_TRUE(isNear(renderWith(*other).center(), Rgb(1.f, 0.f, 0.f), 1e-3f));
}

// A file is outside input: each fault is named, and the instance that was to be filled stays as it was.
TEST_F(SceneFileTest, AFileAtFaultIsRefusedWithItsFaultAndChangesNothing) {
    buildScene();
    SceneFile::write(*core, path("good.scn"));
    const std::string good = readRealFile(folder + "/good.scn");
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // A light whose attribute is replaced, and an environment of the map.
    const auto withLight = [&](const std::string& attribute) {
        std::string light =
            "<light class=\"point\" position=\"0 0 5\" radiance=\"1 1 1\" decay=\"none\" decayRadius=\"0\" "
            "affectDiffuse=\"1\" affectSpecular=\"1\" shadows=\"0\" shadowRadius=\"0\" shadowSamples=\"0\"/>";
        const std::size_t name = light.find(attribute.substr(0, attribute.find('=') + 1));
        light.replace(name, light.find('"', light.find('"', name) + 1) + 1 - name, attribute);
        return replaced("</tamrixScene>", light + "</tamrixScene>");
    };
    const auto withMap = [&](const std::string& map) {
        return replaced("<environment constant=\"0.2 0.3 0.4 1\"/>",
                        "<environment constant=\"0 0 0 0\">" + map + "</environment>");
    };
    const std::pair<std::string, std::string> cases[] = {
        {good.substr(0, good.size() / 2), "holds no well-formed"},
        {replaced("version=\"1\"", "version=\"7\""), "version 7"},
        {replaced("<triangles>0 1 2", "<triangles>0 1 9"), "triangle 0 names vertex 9 of 4"},
        {replaced("<triangles>0 1 2", "<triangles>0 1"), "do not come in 13s"},
        {replaced("<positions>-1", "<positions>nan"), "is not a number"},
        {replaced("material=\"1\"", "material=\"5\""), "names material 5 of 2"},
        {replaced("<mapIndices>0", "<mapIndices>77"), "names coordinate 77 of"},
        {replaced("width=\"16\"", "width=\"0\""), "width must lie from 1"},
        {replaced("region=\"0 0 16 16\"", "region=\"0 0 17 16\""), "region does not lie within"},
        {replaced("Int progressive.passLimit = 2", "Int progressive.passLimit = many"), "Line"},
        {replaced("<environment constant=\"0.2 0.3 0.4 1\"/>",
                  "<environment constant=\"0 0 0 0\"><map class=\"Solid\">1 0</map></environment>"),
         "environment/map: a solid colour needs three numbers"},
        {replaced("<output", "<outpt"), "\"output\" is missing"},
        {withLight("class=\"spot\""), "unknown light class \"spot\""},
        {withLight("position=\"0 0\""), "light@position"},
        {withLight("radiance=\"1 -1 1\""), "radiance must not be negative"},
        {withLight("position=\"0 0 inf\""), "position must be finite"},
        {withLight("decay=\"linear\""), "unknown decay \"linear\""},
        {withLight("shadowSamples=\"-3\""), "shadow samples must be one number from 0"},
        {withLight("shadows=\"yes\""), "shadows must be 0 or 1"},
        {withLight("decayRadius=\"-1\""), "a radius must not be negative"},
        {replaced("<instance", "<instance node=\"3\""), "the instance names node 3 after 0 nodes"},
        {replaced("</tamrixScene>", "<light class=\"point\" node=\"2\" position=\"0 0 5\" radiance=\"1 1 1\" "
                                    "decay=\"none\" decayRadius=\"0\" affectDiffuse=\"1\" affectSpecular=\"1\" "
                                    "shadows=\"0\" shadowRadius=\"0\" shadowSamples=\"0\"/></tamrixScene>"),
         "the light names node 2 after 0 nodes"},
        {replaced("</tamrixScene>", "<light class=\"point\" position=\"0 0 5\" radiance=\"1 1 1\" decay=\"none\" "
                                    "decayRadius=\"0\" affectDiffuse=\"1\" affectSpecular=\"1\" shadows=\"0\" "
                                    "shadowRadius=\"0\" shadowSamples=\"0\"><exclude>0</exclude></light>"
                                    "</tamrixScene>"),
         "light/exclude: the light names node 0 of 0"},
        {replaced("</tamrixScene>", "<light class=\"point\" position=\"0 0 5\" radiance=\"1 1 1\" decay=\"none\" "
                                    "decayRadius=\"0\" affectDiffuse=\"1\" affectSpecular=\"1\" shadows=\"0\" "
                                    "shadowRadius=\"0\" shadowSamples=\"0\"><include/><exclude/></light>"
                                    "</tamrixScene>"),
         "can include or exclude nodes, not both"},
        {replaced("bokehShape=\"0\"", "bokehShape=\"2\""), "camera: \"bokehImage\" is missing"},
        {replaced("<transform>", "<distortionImage>none.exr</distortionImage><transform>"),
         "camera/distortionImage: the picture none.exr cannot be read"},
        {replaced("</tamrixScene>", "<renderElement name=\"a\" pass=\"1999\"/></tamrixScene>"), "pass cannot be 1999"},
        {replaced("</tamrixScene>", "<renderElement name=\"a\" pass=\"1014\" velocityMode=\"3\"/></tamrixScene>"),
         "velocityMode cannot be 3"},
        {withMap("<map class=\"Mask\" monochrome=\"1\"><set><include>0</include></set></map>"),
         "set/include: names node 0 of 0"},
        {replaced("</tamrixScene>", "<selectedNodes>4</selectedNodes></tamrixScene>"),
         "selectedNodes: names node 4 of 0"},
        {replaced("</tamrixScene>", "<sunInclude/><sunExclude/></tamrixScene>"), "include or exclude nodes, not both"},
        {withMap("<map class=\"Noise\"><type>marble</type></map>"), "unknown noise \"marble\""},
        {withMap("<map class=\"Noise\"><type>perlin</type><size>0</size></map>"), "size of the noise must be above 0"},
        {withMap("<map class=\"Noise\"><type>perlin</type><uvMap><mode>planar</mode></uvMap></map>"),
         "the mapping \"planar\" is not supported"},
        {withMap("<map class=\"Data\"><mode>curvature</mode></map>"), "unknown mode \"curvature\""},
        {withMap("<map class=\"Noise\"><type>perlin</type><hostBump>camera</hostBump></map>"),
         "unknown frame of the bump \"camera\""},
        {withMap("<map class=\"AmbientOcclusion\"><samples>0</samples></map>"), "samples must be a whole number"},
        {withMap("<map class=\"AmbientOcclusion\"><excludeMode>Nearby</excludeMode></map>"),
         "unknown exclusion \"Nearby\""},
        {withMap("<map class=\"AmbientOcclusion\"><includeExclude><excluded>0</excluded></includeExclude></map>"),
         "includeExclude/excluded: names node 0 of 0"},
        {withMap("<map class=\"RoundEdges\"><algorithm>slow</algorithm></map>"), "unknown algorithm \"slow\""},
        {withMap("<map class=\"Wire\"><base><map class=\"Solid\">0 0 0</map></base><edge>1 1 1</edge>"
                 "<edgeWidth>0</edgeWidth></map>"),
         "edgeWidth must be above 0"},
        {withMap("<map class=\"ColorCorrectMap\"><child><map class=\"Solid\">0 0 0</map></child></map>"),
         "holds no \"tonemapping\""},
        {withMap("<map class=\"ColorCorrectMap\"><child><map class=\"Solid\">0 0 0</map></child><tonemapping>"
                 "<lut><file>none.cube</file></lut></tonemapping></map>"),
         "none.cube cannot be read"},
    };
    const SharedPtr<ICore> other = newCore();
    SceneFile::read(*other, path("good.scn"));
    expectSceneFilesRefused(*other, folder, cases, "bad.scn", [&](const std::string& fault) {
        EXPECT_EQ(other->getScene().getGeometryGroups().size(), 2) << fault;
    });
    try {
        SceneFile::read(*other, path("missing.scn"));
        ADD_FAILURE() << "read a file that is not there";
    } catch (const Exception& refusal) {
        EXPECT_THAT(refusal.getMessage().toStdString(), HasSubstr("cannot be read"));
    }
}

TEST_F(SceneFileTest, AFileLargerThanTheReaderTakesIsRefusedByTheWriterAndTheReader) {
    // Without a byte on the disk, and refused before a byte of it is read.
    const std::string large = folder + "/large.scn";
    std::ofstream{large};
    std::filesystem::resize_file(large, SceneFile::MOST_BYTES + 1);
    const SharedPtr<ICore> other = newCore();
    EXPECT_EQ(failureOf([&] { SceneFile::read(*other, path("large.scn")); }),
              "The scene file " + folder + "/large.scn" +
                  " cannot be read: it holds 2147483647 bytes, more than the 2147483646 that " +
                  "a scene file may hold.");

    // What a text takes in the file, counted in UTF-8: 1, 2, 3 and 4 bytes.
    const String text = String::fromUtf8("a\u00e9\u20ac\U0001F600");
    EXPECT_NO_THROW(SceneFile::refuseOversized(path("scene.scn"), text, 10));
    EXPECT_EQ(failureOf([&] { SceneFile::refuseOversized(path("scene.scn"), text, 9); }),
              "The scene file " + folder + "/scene.scn" +
                  " would hold 10 bytes, more than the 9 that a scene file may hold.");

    // A line of the file ends in CR LF, whether or not the text gives the CR: counted as the file that is written.
    buildScene();
    SceneFile::write(*core, path("scene.scn"));
    std::ifstream file(folder + "/scene.scn", std::ios::binary);
    std::string written(std::istreambuf_iterator<char>(file), {});
    const auto size = std::int64_t(written.size());
    std::erase(written, '\r');
    const String lines = String::fromUtf8(written) + u"\r\n";
    EXPECT_NO_THROW(SceneFile::refuseOversized(path("scene.scn"), lines, size + 2));
    EXPECT_THAT(failureOf([&] { SceneFile::refuseOversized(path("scene.scn"), lines, size + 1); }),
                HasSubstr(" would hold " + std::to_string(size + 2) + " bytes"));
}

/// Scenes of gigabytes, which take about 8 GiB to write: they run only where TAMRIX_LARGE_SCENES is set, as the
/// suite's entry engine/scenefile-large sets it, with no other suite beside it.
class LargeSceneFileTest : public SceneFileTest {
protected:
    void SetUp() override {
        if (!std::getenv("TAMRIX_LARGE_SCENES")) {
            GTEST_SKIP() << "scenes of gigabytes run in engine/scenefile-large";
        }
    }
};

// Each text of the tree must stay within 2^31 - 1 bytes, and the whole within 2^31 - 1 characters: two names of
// characters that take three bytes in UTF-8 and one character in memory pass the file's limit with the least memory.
TEST_F(LargeSceneFileTest, ASceneWhoseTextPassesWhatTheReaderTakesIsRefusedAndChangesNothing) {
    constexpr int UNITS = 357'913'942; // Two names of 1,073,741,826 bytes each: 2,147,483,652 with nothing else.
    for (const char16_t* const colour : {u"red", u"blue"}) {
        NativeMtlData material = diffuseMtl(Rgb(0.8f, 0.5f, 0.2f, 1.f));
        material.name = String(u'\u20ac', UNITS) + colour;
        addSquare(material);
    }
    scene.setCamera(camera);
    const std::string kept = "<?xml version=\"1.0\"?>\n<scene/>\n";
    std::ofstream(folder + "/large.scn", std::ios::binary) << kept;

    const std::string refusal = failureOf([&] { SceneFile::write(*core, path("large.scn")); });
    EXPECT_THAT(refusal, HasSubstr("The scene file " + path("large.scn").shownStr().toStdString() + " would hold "));
    EXPECT_THAT(refusal, HasSubstr(" bytes, more than the 2147483646 that a scene file may hold."));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        left.push_back(entry.path().filename().string() + " " + std::to_string(entry.file_size()));
    }
    EXPECT_EQ(left, std::vector<std::string>{"large.scn " + std::to_string(kept.size())});
    std::ifstream file(folder + "/large.scn", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), kept);
}

// A medium's grids are outside input too: their counts are checked before anything is filled, also sides whose
// product passes what 64 bits hold.
TEST_F(SceneFileTest, AVoxelMediumAtFaultIsRefusedBeforeItIsFilled) {
    buildScene();
    SceneFile::write(*core, path("plain.scn"));
    const std::string plain = readRealFile(folder + "/plain.scn");
    const std::size_t end = plain.find("</material>");
    ASSERT_NE(end, std::string::npos);
    const auto withMedium = [&](const std::string& attributes, const std::string& voxels) {
        std::string text = plain;
        return text.insert(end, "<voxelMedium step=\"1\" " + attributes +
                                    "><worldToGrid>1 0 0 0 0 1 0 0 0 0 1 0</worldToGrid><absorption>" + voxels +
                                    "</absorption><emission>" + voxels + "</emission><scattering>" + voxels +
                                    "</scattering></voxelMedium>");
    };
    struct Case {
        std::string text;
        const char* fault;
    };
    const Case cases[] = {
        {withMedium("resolution=\"1 1 1\"", "0 0 0"), nullptr},
        {withMedium("resolution=\"1 1 1\" times=\"0 1\"", "0 0 0 0 0 0"), nullptr},
        {withMedium("resolution=\"1 1 1\" times=\"0 1\"", "0 0 0"), "6 numbers expected, 3 found"},
        {withMedium("resolution=\"4194304 2097152 2097152\"", ""), "of at most 16777216 voxels together"},
        {withMedium("resolution=\"2097152 2097152 2097152\"", ""), "of at most 16777216 voxels together"},
        {withMedium("resolution=\"256 256 256\" times=\"0 1\"", ""), "grids of all times must hold at most"},
    };
    const SharedPtr<ICore> other = newCore();
    for (const Case& c : cases) {
        writeRealFile(folder + "/medium.scn", c.text);
        try {
            SceneFile::read(*other, path("medium.scn"));
            EXPECT_EQ(c.fault, nullptr) << "read: " << c.fault;
        } catch (const Exception& refusal) {
            ASSERT_NE(c.fault, nullptr) << refusal.getMessage().toStdString();
            EXPECT_THAT(refusal.getMessage().toStdString(), HasSubstr(c.fault));
        }
    }
}

// As the plug-in draws a map that it cannot describe, the standalone renderer draws one that it cannot render.
TEST_F(SceneFileTest, AMapOfAClassThatCannotBeRenderedHereIsDrawnRedAndNamed) {
    settings->set(Prop::PASS_LIMIT, 1);
    scene.setCamera(camera);
    SceneFile::write(*core, path("good.scn"));
    std::string text = readRealFile(folder + "/good.scn");
    const std::string black = "<environment constant=\"0 0 0 0\"/>";
    ASSERT_NE(text.find(black), std::string::npos);
    text.replace(text.find(black), black.size(),
                 "<environment constant=\"0 0 0 0\"><map class=\"Marble\"><veins>3</veins></map></environment>");
    writeRealFile(folder + "/marble.scn", text);

    const SharedPtr<ICore> other = newCore();
    const Stack<String> drawnRed = SceneFile::read(*other, path("marble.scn"));
    ASSERT_EQ(drawnRed.size(), 1);
    EXPECT_EQ(drawnRed[0].toStdString(), "tamrixScene/environment/map: the map class \"Marble\" is drawn in red");
    EXPECT_TRUE(isNear(renderWith(*other).center(), Rgb(1.f, 0.f, 0.f), 1e-3f));
}

/// The map that a description gives, evaluated at a point of a square's mapping.
Rgb evaluate(const std::string& description, const Vector2& uv, float* alpha = nullptr) {
    const XmlReaderNode document(String::fromUtf8(description));
    const SharedPtr<Abstract::Map> map = SceneFile::readMap(*document.getFirstChild(), Io::Path(u"/"));
    FixedShadeContext context;
    context.uv = uv;
    float weight = 0.f;
    const Rgb color = map->evalColor(context, nullptr, weight);
    if (alpha) {
        *alpha = weight;
    }
    return color;
}

const std::string RED = R"(<map class="Solid">1 0 0</map>)";
const std::string BLUE = R"(<map class="Solid">0 0 1</map>)";

// As the host draws them: the first colour at the bottom left of each tile, which tiling and offsets move.
TEST(SceneFileMaps, TheHostsMapsComeOutAsTheHostDrawsThem) {
    const std::string checker =
        R"(<map class="Mix"><operation>mix</operation><amountB><map class="checker"><size>1</size>)"
        R"(</map></amountB><a>)" +
        RED + "</a><b>" + BLUE + "</b>";
    const auto withMapping = [&](const std::string& uvMap) {
        return checker + "<uvMap><mapChannel>1</mapChannel>" + uvMap + "<mode>uvw</mode></uvMap></map>";
    };
    const Rgb red(1.f, 0.f, 0.f);
    const Rgb blue(0.f, 0.f, 1.f);
    const std::tuple<std::string, Vector2, Rgb> cases[] = {
        {withMapping(""), {0.25f, 0.25f}, red},
        {withMapping(""), {0.75f, 0.25f}, blue},
        {withMapping(""), {0.75f, 0.75f}, red},
        {withMapping("<scale>2 2 1</scale>"), {0.3f, 0.2f}, blue},
        {withMapping("<offset>0.5 0 0</offset>"), {0.25f, 0.25f}, blue},
        {withMapping("<rotateZ>90</rotateZ>"), {0.75f, 0.25f}, red},
        {R"(<map class="ToneMap"><multiplier>0.5 0.5 0.5</multiplier><offset>0.25 0.25 0.25</offset><child>)" + RED +
             "</child></map>",
         {},
         Rgb(0.75f, 0.25f, 0.25f)},
        {R"(<map class="ToneMap" clamp="true"><multiplier>3 3 3</multiplier><invert>true</invert><child>)" + RED +
             "</child></map>",
         {},
         Rgb(0.f, 1.f, 1.f)},
        {R"(<map class="Mix"><operation>mul</operation><a><map class="Solid">0.5 1 1</map></a><b>)" + RED +
             "</b></map>",
         {},
         Rgb(0.5f, 0.f, 0.f)},
        // The layer blend lays "a" over "b" by the amount.
        {R"(<map class="mix"><operation>mix</operation><amountB><map class="Solid">0.25 0.25 0.25</map></amountB><a>)" +
             RED + "</a><b>" + BLUE + "</b></map>",
         {},
         Rgb(0.25f, 0.f, 0.75f)},
        // A surface that faces the eye: the falloff is 1, or -1 with its sign, and Schlick's reflectance is that of
        // straight on.
        {R"(<map class="Falloff"><axis>0 0 1</axis><mode>view</mode></map>)", {}, Rgb(1.f, 1.f, 1.f)},
        {R"(<map class="Falloff"><absValue>0</absValue><axis>0 0 1</axis><mode>world</mode></map>)",
         {},
         Rgb(-1.f, -1.f, -1.f)},
        {R"(<map class="Fresnel"><ior>3</ior><child><map class="Falloff"><axis>0 0 1</axis><mode>view</mode></map>)"
         R"(</child></map>)",
         {},
         Rgb(0.25f, 0.25f, 0.25f)},
        {R"(<map class="Curve"><point position="1">0.2</point><point position="0">0.6</point><child>)"
         R"(<map class="Solid">0.25 0.5 2</map></child></map>)",
         {},
         Rgb(0.5f, 0.4f, 0.2f)},
        {R"(<map class="mix"><operation>sub</operation><a><map class="Solid">0.25 0 0.5</map></a><b>)" + BLUE +
             "</b></map>",
         {},
         Rgb(0.f, 0.f, 0.5f)},
    };
    const auto gradient = [](const std::string& mode) {
        return R"(<map class="interpolation"><point position="0"><map class="Solid">0 0 1</map></point>)"
               R"(<point position="1"><map class="Solid">1 0 0</map></point>)"
               R"(<point position="0.25"><map class="Solid">0 1 0</map></point><uvMap><mapChannel>1</mapChannel>)"
               R"(<mode>uvw</mode></uvMap><child><map class="gradient"><mode>)" +
               mode + "</mode></map></child></map>";
    };
    const std::tuple<std::string, Vector2, Rgb> ramps[] = {
        {gradient("v"), {0.9f, 0.125f}, Rgb(0.f, 0.5f, 0.5f)},
        {gradient("v"), {0.1f, 0.625f}, Rgb(0.5f, 0.5f, 0.f)},
        {gradient("radial"), {0.75f, 0.5f}, Rgb(1.f / 3.f, 2.f / 3.f, 0.f)},
        {gradient("radial"), {1.f, 1.f}, Rgb(1.f, 0.f, 0.f)},
    };
    for (const auto& [description, uv, expected] : ramps) {
        EXPECT_TRUE(isNear(evaluate(description, uv), expected, 1e-5f))
            << description << " at " << uv.x << ", " << uv.y;
    }
    for (const auto& [description, uv, expected] : cases) {
        EXPECT_TRUE(isNear(evaluate(description, uv), expected, 1e-5f))
            << description << " at " << uv.x << ", " << uv.y;
    }
}

TEST(SceneFileMaps, AMapDescriptionAtFaultIsRefusedWithItsPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(<map class="Solid">1 0</map>)", "three numbers"},
        {R"(<map class="Mix"><a>)" + RED + "</a></map>", "map: \"b\" holds no map"},
        {R"(<map class="ToneMap"><child>)" + std::string(R"(<map class="Wobble"/>)") + "</child></map>",
         "map/child/map: the map class \"Wobble\""},
        {R"(<map class="Texture"><image>no such picture.png</image></map>)", "cannot be read"},
        {R"(<map class="checker"><size>0</size></map>)", "above 0"},
        {R"(<map class="Normal"/>)", "map: \"child\" holds no map"},
        {R"(<map class="Normal"><uvMap><mapChannel>-2</mapChannel></uvMap><child>)" + RED + "</child></map>",
         "map/uvMap: the map channel must be one number"},
        {R"(<map class="RoundEdges"><maxRadius>-1</maxRadius></map>)", "maxRadius must be a distance"},
        {R"(<map class="RoundEdges"><maxRadius>1</maxRadius><samples>1.5</samples></map>)", "samples"},
        {R"(<map class="Mix"><operation>Add</operation><a>)" + RED + "</a></map>", "map: \"b\" holds no map"},
        {R"(<map class="UvwRandomizer"><mode>Instance</mode></map>)", "needs \"uOffset\""},
        {R"(<map class="UvwRandomizer"><mode>Nowhere</mode></map>)", "unknown mode \"Nowhere\""},
        {R"(<map class="UvwRandomizer"><mode>Instance</mode><uOffset><step>-1</step></uOffset><vOffset/>)"
         R"(<wRotation/><uScale/><vScale/></map>)",
         "map/uOffset: the step must not be below 0"},
        {R"(<map class="UvwRandomizer"><mode>Instance</mode><uOffset><to>inf</to></uOffset><vOffset/>)"
         R"(<wRotation/><uScale/><vScale/></map>)",
         "to must be a finite number"},
    };
    for (const auto& [description, fault] : cases) {
        try {
            evaluate(description, {});
            ADD_FAILURE() << description;
        } catch (const Exception& refusal) {
            EXPECT_THAT(refusal.getMessage().toStdString(), HasSubstr(fault)) << description;
        }
    }
}

} // namespace
} // namespace Testing
