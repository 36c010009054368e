#include "tamrixlib/io/xmlwriter.h"
#include "tamrixmax/parsers/materialfactory/helpermaps.h"
#include "tests/support/engine/enginetest.h"

#include <engine/resourcemanager.h>

using namespace Tamrix;

namespace Testing {
namespace {

SharedPtr<Abstract::Map> solid(const Rgb& color) {
    return functionMap([=](IShadeContext&) { return color; });
}

class HelperMaps : public EngineTest {
protected:
    /// On a square whose front is turned away from straight up, and so from the camera, by that many degrees.
    Rgb evalOnSquare(const float degrees, const Function<Rgb(IShadeContext&)>& evaluate) {
        const float cosine = std::cos(degrees * PI / 180.f);
        const float sine = std::sin(degrees * PI / 180.f);
        NativeMtlData glow = lightMtl({0.f, functionMap(evaluate)});
        glow.twoSidedEmission = glow.selfIlluminationOnly = true;
        scene.clear();
        addSquare(glow, AffineTm::fromColumns({2.f, 0.f, 0.f}, Dir(0.f, cosine, sine) * 2.f,
                                              Dir(0.f, -sine, cosine) * 2.f, {}));
        return render(4).center();
    }

    Rgb colorOf(const Abstract::Map& map) {
        return evalOnSquare(0.f, [&](IShadeContext& context) {
            float alpha = 0.f;
            return map.evalColor(context, nullptr, alpha);
        });
    }

    float monoOf(const Abstract::Map& map, const float degrees = 0.f) {
        const auto evaluate = [&](IShadeContext& context) {
            float alpha = 0.f;
            return Rgb(map.evalMono(context, nullptr, alpha));
        };
        return evalOnSquare(degrees, evaluate).g;
    }
};

TEST_F(HelperMaps, CombineTheirInputs) {
    const MultMap product(Rgb(0.5f, 0.4f, 0.3f), {0.f, solid(Rgb(0.5f))});
    EXPECT_TRUE(isNear(colorOf(product), Rgb(0.25f, 0.2f, 0.15f), 1e-3f));
    EXPECT_NEAR(monoOf(product), 0.2f, 1e-3f);

    EXPECT_TRUE(isNear(colorOf(InvertMap(solid(Rgb(0.2f, 0.4f, 0.6f)))), Rgb(0.8f, 0.6f, 0.4f), 1e-3f));
    EXPECT_TRUE(isNear(colorOf(CutoutMap(solid(Rgb(1.f, 0.5f, 0.f)))), Rgb::WHITE, 1e-3f));
    EXPECT_NEAR(monoOf(CutoutMap(solid(Rgb(0.4999f)))), 0.f, 1e-3f);
    EXPECT_NEAR(monoOf(BlinnToGgxMap(solid(Rgb(0.5f)))), 0.35f, 1e-3f);
}

TEST_F(HelperMaps, FollowTheWayThatTheSurfaceFaces) {
    EXPECT_NEAR(monoOf(FresnelMap(1.5f)), 0.04f, 1e-3f);
    EXPECT_NEAR(monoOf(FresnelMap(1.5f), 60.f), 0.089f, 1e-3f);

    EXPECT_NEAR(monoOf(DoublesidedMap(0.3f)), 0.7f, 1e-3f);
    EXPECT_NEAR(monoOf(DoublesidedMap(0.3f), 180.f), 0.3f, 1e-3f);

    EXPECT_NEAR(monoOf(TopBottomMap(0.5f, 0.25f, false), 60.f), 0.5f, 1e-3f);
    EXPECT_NEAR(monoOf(TopBottomMap(0.5f, 0.25f, true), 60.f), 1.f, 1e-3f);
    EXPECT_NEAR(monoOf(TopBottomMap(0.75f, 0.f, false), 60.f), 0.f, 1e-3f);
}

TEST(BlinnToGgx, TakesAnyValue) {
    for (const auto& [blinn, ggx] :
         {std::pair(1.f, 1.f), {0.985f, 0.98f}, {0.f, 0.01f}, {-1e30f, 0.01f}, {1e30f, 1.f}, {std::nanf(""), 0.01f}}) {
        EXPECT_EQ(blinnToGgx(blinn), ggx) << blinn;
    }
}

TEST(HelperMapExport, WritesWhatSceneFilesExpect) {
    struct Resources : IResourceManager {
        void exportColorOrMap(const ColorOrMap& value, XmlWriterNode& element, int) override {
            element.setValue(value.map ? String(u"map") : toStr(value.average));
        }
        String registerImage(const Io::Path&) override { return {}; }
        String registerDataFile(const Io::Path& path) override { return path.fileName(); }
    } resources;
    const auto xmlOf = [&](const Abstract::Map& map) {
        return map.exportXml(resources)->toString(false).toStdString();
    };

    EXPECT_EQ(xmlOf(MultMap(0.5f, 2.f)), R"(<map class="Mix"><a>0.5</a><b>2</b><operation>mul</operation></map>)");
    EXPECT_EQ(xmlOf(InvertMap(solid({}))), R"(<map class="Tonemap"><child>map</child><invert>true</invert></map>)");
    EXPECT_EQ(
        xmlOf(CutoutMap(solid({}))),
        R"(<map class="Interpolation"><child>map</child><point position="0">0</point>)"
        R"(<point position="0.499999">0</point><point position="0.5">1</point><point position="1">1</point></map>)");
    EXPECT_EQ(xmlOf(FresnelMap(1.5f)), R"(<map class="Fresnel"><ior>1.5</ior><child><map class="Falloff">)"
                                       R"(<mode>view</mode><axis>0 0 1</axis></map></child></map>)");
    EXPECT_EQ(xmlOf(TopBottomMap(0.f, 1.f, true)),
              R"(<map class="ToneMap" originalMapClass="TopBottomMap"><offset>0.5 0.5 0.5</offset>)"
              R"(<multiplier>0.5 0.5 0.5</multiplier><child><map class="Falloff" originalMapClass="TopBottomMap">)"
              R"(<mode>local</mode><axis>-0 -0 -1</axis><absValue>0</absValue></map></child></map>)");
    EXPECT_FALSE(DoublesidedMap(0.f).exportXml(resources));
}

} // namespace
} // namespace Testing
