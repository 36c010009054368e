#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/framework/overridableshadecontext.h"
#include "tamrixmaxutils/normaltex/normaltex.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/lib/imagefiles.h"
#include "tests/support/render/rendertest.h"

#include <engine/resourcemanager.h>

#include <rapidxml/rapidxml.hpp>

using namespace Tamrix;

namespace Testing {
namespace {

using Param = NormalTexParam;

/// A point of a surface whose U runs along X and V along Y.
class TangentPoint final : public OverridableMaxShadeContext {
public:
    explicit TangentPoint(UvwContext& point) : OverridableMaxShadeContext(point) {}
    int BumpBasisVectors(Point3 dP[2], int, int) override {
        dP[0] = {1.f, 0.f, 0.f};
        dP[1] = {0.f, 1.f, 0.f};
        return 1;
    }
};

class NormalMap : public RenderTest {
protected:
    NormalTex& make(const std::string& parameters) {
        script("environmentMap = TamrixNormal " + (parameters.empty() ? "()" : parameters));
        auto& map = static_cast<NormalTex&>(*ip->GetEnvironmentMap());
        Interval valid = FOREVER;
        map.Update(0, valid);
        return map;
    }

    static Point3 perturbationOf(NormalTex& map, const Dir& normal = Dir::UNIT_Z) {
        UvwContext point(0);
        point.normal = normal;
        TangentPoint surface(point);
        return map.EvalNormalPerturb(surface);
    }

    std::string exported(NormalTex& map) {
        struct NoResources : IResourceManager {
            void exportColorOrMap(const ColorOrMap&, XmlWriterNode&, int) override { ADD_FAILURE(); }
            String registerImage(const Io::Path& path) override { return path.fileName(); }
            String registerDataFile(const Io::Path& path) override { return path.fileName(); }
        } resources;
        const auto child = [](Texmap* input, const Rgb& fallback, XmlWriterNode& element) {
            element.addAttribute(u"class", fromMstr(input->ClassName()));
            element.setValue(toStr(fallback));
        };
        const Optional<XmlWriterNode> element = map.exportMap(resources, child);
        if (!element) {
            return "none";
        }
        const std::string text = element->toString(false).toStdString();
        std::string parsed = text;
        rapidxml::xml_document<> document;
        document.parse<rapidxml::parse_validate_closing_tags>(parsed.data());
        return text;
    }
};

/// Leans towards +V, with the parameters given.
std::string leaning(const std::string_view parameters) {
    std::string text = "normalMap:(TamrixColor color:(color 127.5 191.25 255)) ";
    text += parameters;
    return text;
}

TEST_F(NormalMap, TheReliefFlipsWithTheGreenChannel) {
    // The input leans towards +V: n = (0, 0.5, 1), whose green runs against the bitangent.
    const float y = 0.5f / std::sqrt(1.25f);
    const float z = 1.f / std::sqrt(1.25f);
    const Point3 tilted = perturbationOf(make(leaning("")));
    EXPECT_NEAR(tilted.x, 0.f, 1e-3f);
    EXPECT_NEAR(tilted.y, -4.f * y, 1e-2f);
    EXPECT_NEAR(tilted.z, 4.f * (z - 1.f), 1e-2f);
    const Point3 flipped = perturbationOf(make(leaning("flipGreen:on")));
    EXPECT_NEAR(flipped.y, 4.f * y, 1e-2f);
    const Point3 swapped = perturbationOf(make(leaning("swapRedGreen:on")));
    EXPECT_NEAR(swapped.x, 4.f * y, 1e-2f);
    EXPECT_NEAR(swapped.y, 0.f, 1e-3f);
    const Point3 stronger = perturbationOf(make(leaning("multiplier:2")));
    EXPECT_NEAR(stronger.y, -8.f * y, 2e-2f);
}

TEST_F(NormalMap, TheColourScalesTheNormalsDeviationAndAFlatOneDoesNotBend) {
    UvwContext point(0);
    EXPECT_EQ(make("").EvalColor(point), AColor(0.5f, 0.5f, 1.f, 0.f));
    EXPECT_TRUE(
        isNear(toRgb(make("multiplier:2 normalMap:(TamrixColor color:(color 191.25 127.5 255))").EvalColor(point)),
               Rgb(1.f, 0.5f, 1.f), 1e-5f));
    for (const char* const flat : {"normalMap:(TamrixColor color:(color 127.5 127.5 255))", ""}) {
        const Point3 none = perturbationOf(make(flat));
        EXPECT_NEAR(none.Length(), 0.f, 1e-2f) << flat;
    }
    // A fresh map asks nothing of the bump that it does not have yet.
    EXPECT_NO_THROW(make("additionalBumpStrength:2"));
}

// Without an input or a bump, every unit normal stays exactly where it is: the normal is normalised in full, not
// estimated.
TEST_F(NormalMap, AnUnbentNormalLeavesNoPerturbationWhicheverWayItFaces) {
    NormalTex& map = make("");
    for (const Dir& normal : {Dir(0.f, -1.f, -1.f), Dir(1.f, 2.f, 3.f), Dir(-0.3f, 0.1f, 0.9f), Dir(0.f, 0.f, -1.f)}) {
        const Point3 perturbation = perturbationOf(map, normalize(normal));
        EXPECT_NEAR(perturbation.Length(), 0.f, 1e-5f) << normal.x << ", " << normal.y << ", " << normal.z;
    }
}

TEST_F(NormalMap, ExportsTheNormalTheBumpOrTheirSum) {
    EXPECT_EQ(exported(make("")), "none");
    EXPECT_EQ(exported(make("multiplier:2 normalMap:(TamrixColor())")),
              "<map class=\"ToneMap\" originaMapClass=\"NormalTex\"><multiplier>2 2 2</multiplier><child><map "
              "class=\"Normal\"><uvMap><mapChannel>1</mapChannel><mode>uvw</mode></uvMap><child><map "
              "class=\"TamrixColor\">0 0 0</map></child></map></child></map>");
    EXPECT_EQ(exported(make("additionalBump:(Checker()) additionalBumpStrength:0.5")),
              "<map class=\"ToneMap\" originaMapClass=\"NormalTex\"><multiplier>0.5 0.5 0.5</multiplier><child>"
              "<map class=\"Checker\">0 0 0</map></child></map>");
    EXPECT_EQ(
        exported(make("additionalBump:(Checker()) additionalBumpStrength:0 normalMap:(TamrixColor())")).find("Checker"),
        std::string::npos);
    const std::string both = exported(make("additionalBump:(Checker()) normalMap:(TamrixColor())"));
    EXPECT_EQ(both.substr(0, both.find("<map", 1)),
              "<map class=\"Mix\" originaMapClass=\"NormalTex\"><operation>Add</operation><a>");
    EXPECT_NE(both.find("</a><b><map class=\"ToneMap\""), std::string::npos);
}

TEST_F(NormalMap, TheRolloutWarnsOfAnImageLoadedWithTheWrongGamma) {
    NormalTex& map = make("normalMap:(TamrixBitmap gamma:2.2 filename:\"" + writeFourColors() + "\")");
    const Rollouts ui(map);
    const auto warning = [&] {
        return ui.control(u"WARNING: the input image used is probably loaded with incorrect "
                          u"gamma - normal map textures must be loaded with gamma overriden to "
                          u"1.0, or the \"Add gamma\" option must be checked.");
    };
    EXPECT_TRUE(warning().isVisible());
    EXPECT_EQ(script("environmentMap.gammaWarning"), "true");
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/normaltex.png"));
    }
    ui.param(Param::ADD_GAMMA).click();
    EXPECT_FALSE(warning().isVisible());
    EXPECT_EQ(script("environmentMap.gammaWarning"), "false");
}

} // namespace
} // namespace Testing
