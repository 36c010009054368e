#include "tamrixmaxutils/framework/overridableshadecontext.h"
#include "tests/support/engine/fixedshadecontext.h"
#include "tests/tamrixmaxutils/bitmaptex/bitmaptest.h"

#include <engine/resourcemanager.h>
#include <host/gamma.h>
#include <host/viewporttextures.h>
#include <rapidxml/rapidxml.hpp>

#include <filesystem>

using namespace Tamrix;
using testing::HasSubstr;
using testing::StartsWith;

namespace Testing {
namespace {

using BitmapEvaluation = BitmapTest;

TEST_F(BitmapEvaluation, ChannelsAreChosenAfterTheOutputForColourAndBeforeItForMono) {
    script("b.output.rgb_level = 0.5");
    const std::tuple<const char*, Rgb, float> cases[] = {
        {"b.alphaSource = 2", {0.1f, 0.4f, 0.1f, 1.f}, 0.2f},
        {"b.alphaSource = 0", {0.1f, 0.4f, 0.1f, 0.6f}, 0.2f},
        {"b.alphaSource = 1; b.monoChannelOutput = 1", {0.1f, 0.4f, 0.1f, 0.2f}, 0.3f},
        {"b.alphaSource = 2; b.rgbChannelOutput = 1", {0.6f, 0.6f, 0.6f, 0.6f}, 0.3f},
    };
    UvwContext context(0);
    context.uvws.front() = {0.75f, 0.75f, 0.f};
    for (const auto& [change, color, mono] : cases) {
        SCOPED_TRACE(change);
        script(change);
        const Rgb found = toRgb(updated(map()).EvalColor(context));
        EXPECT_TRUE(isNear(found, color, 3e-3f));
        EXPECT_NEAR(found.a, color.a, 3e-3f);
        EXPECT_NEAR(map().EvalMono(context), mono, 3e-3f);
    }
}

TEST_F(BitmapEvaluation, AutomaticGammaIsTheHostsFileInputGamma) {
    for (const float gamma : {1.f, 2.2f}) {
        gammaMgr.SetFileInGamma(gamma);
        block().SetValue(Param::GAMMA, 0, -1.f);
        EXPECT_NEAR(colorOf(map()).r, std::pow(0.8f, gamma), 1e-3f);
        EXPECT_EQ(map().getImageGamma(), -1.f);
    }
}

/// A ray of another renderer that leaves the scene.
struct Leaving : OverridableMaxShadeContext {
    using OverridableMaxShadeContext::OverridableMaxShadeContext;

    Dir direction;

    Point3 V() override { return toPoint3(direction); }
};

TEST_F(BitmapEvaluation, OtherRenderersGetTheSameProjectionsAsTheEngine) {
    UvwContext plain(0);
    plain.uvws.front() = {0.25f, 0.25f, 0.f};
    Leaving ray(plain);
    ray.direction = normalize(Dir(0.3f, -1.f, 0.3f));
    const Rgb expected[] = {TOP_RIGHT, BOTTOM_LEFT, TOP_RIGHT, TOP_RIGHT, TOP_RIGHT};
    for (int projection = 0; projection < 5; ++projection) {
        block().SetValue(Param::ENVIRO_MAPPING, 0, projection);
        EXPECT_TRUE(isNear(toRgb(updated(map()).EvalColor(ray)), expected[projection], 0.01f)) << projection;
    }
}

TEST_F(BitmapEvaluation, AWrappersCoordinatesCountAndItsResultsStayOutOfTheCache) {
    struct Rendering : OverridableMaxShadeContext {
        using OverridableMaxShadeContext::OverridableMaxShadeContext;
        using OverridableMaxShadeContext::PutCache;

        FixedShadeContext point;
        int cached = 0;

        INT_PTR Execute(int, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return reinterpret_cast<INT_PTR>(&point); }
        void PutCache(Texmap*, const AColor&) override { ++cached; }
    };
    struct Shifted : OverridableMaxShadeContext {
        using OverridableMaxShadeContext::OverridableMaxShadeContext;

        Point3 UVW(const int channel) override { return wrapped.UVW(channel) + Point3(0.5f, 0.f, 0.f); }
    };
    UvwContext plain(0);
    plain.uvws.front() = {0.25f, 0.75f, 0.f};
    Rendering rendering(plain);
    rendering.mtlNum = 3;
    rendering.out.nElements = 1;
    rendering.out.elementVals[0].r = rendering.out.elementVals[1].r = 5.f;

    Shifted shifted(rendering);
    EXPECT_TRUE(isNear(toRgb(updated(map()).EvalColor(shifted)), TOP_RIGHT, 0.01f));
    EXPECT_EQ(rendering.cached, 0);
    EXPECT_EQ(shifted.engineContext, &rendering.point);
    EXPECT_EQ(shifted.mtlNum, 3);
    EXPECT_EQ(shifted.out.elementVals[0].r, 5.f);
    EXPECT_NE(shifted.out.elementVals[1].r, 5.f);
}

TEST_F(BitmapEvaluation, TheExportWrapsTheTextureOnlyForOtherChannels) {
    ResourceManager resources{Io::Path(map().getFilePath(0)).parentDirectory() / u"scene.scn"};
    const auto exported = [&](const char* const change) {
        script(change);
        const Optional<XmlWriterNode> element = updated(map()).exportMap(resources, {});
        return element ? element->toString(false).toStdString() : "nothing";
    };
    const std::string texture = "<map class=\"Texture\"><image>four.tga</image>";
    const auto channel = [&](const std::string& sources) {
        return StartsWith("<map class=\"Channel\">" + sources + "<child>" + texture);
    };
    EXPECT_THAT(exported("b.alphaSource = 2"), channel("<alphaSource>One</alphaSource>"));
    EXPECT_THAT(exported("b.alphaSource = 0"), StartsWith(texture));
    EXPECT_THAT(exported("b.monoChannelOutput = 1"), channel("<monoSource>A</monoSource>"));
    EXPECT_THAT(exported("b.alphaSource = 1; b.rgbChannelOutput = 1"),
                channel("<rSource>A</rSource><gSource>A</gSource><bSource>A</bSource><monoSource>A</monoSource>"));
    EXPECT_EQ(resources.getImages().size(), 1u);
    // The shader still holds the last image that loaded, which the map no longer shows.
    std::filesystem::resize_file(path, 100);
    map().requestReload();
    EXPECT_EQ(exported("b.alphaSource = 0"), "nothing");
    EXPECT_EQ(exported("b.filename = \"\""), "nothing");
}

TEST_F(BitmapEvaluation, ANestedTreeExportsAsWellFormedXml) {
    render("r.bg_source = 0; b.output.rgb_level = 0.5\n"
           "environmentMap = Mix map1:(Checker map1:b) map2:(TamrixColor multiplier:2)");
    ResourceManager resources{Io::Path(u"/scene.scn")};
    XmlWriterNode element(u"environment");
    resources.exportColorOrMap(engineScene().getEnvironment(), element);
    std::string text = element.toString(false).toStdString();
    EXPECT_THAT(text, HasSubstr("four.tga</image>"));
    EXPECT_THAT(text, HasSubstr("<map class=\"Solid\" originalMapClass=\"ColorTex\">2 2 2</map>"));
    EXPECT_NO_THROW(rapidxml::xml_document<>().parse<rapidxml::parse_validate_closing_tags>(text.data()));
    EXPECT_THAT(reports(), testing::IsEmpty());
}

TEST_F(BitmapEvaluation, ThePreviewShowsOneUprightTileOfABoundedSize) {
    Interval valid = FOREVER;
    const auto sizeOf = [&](const int width, const bool cropPlaceView) {
        const BitmapPtr preview = map().renderPreview(0, valid, width, cropPlaceView);
        return preview ? Pixel(preview->Width(), preview->Height()) : Pixel::ZERO;
    };
    script("b.uvwOffset = [0.5,0.5,0]");
    AColor corner;
    map().renderPreview(0, valid, 0, false)->GetPixels(0, 0, 1, &corner);
    EXPECT_TRUE(isNear(toRgb(corner), TOP_LEFT, 1e-3f));

    HostStandin::ViewportTextureHelper helper;
    const auto* texture = HostStandin::findViewportTexture(map().GetActiveTexHandle(0, helper));
    EXPECT_EQ(Pixel(texture->width, texture->height), Pixel(1024, 512));

    script("b.clippingOn = on; b.clippingU = 0.75; b.clippingV = 0.5");
    EXPECT_EQ(sizeOf(0, false), Pixel(16, 16));
    EXPECT_EQ(sizeOf(0, true), Pixel(64, 32));
    script("b.clippingV = 0; b.clippingHeight = 1; b.clippingWidth = 0");
    EXPECT_EQ(sizeOf(10, false), Pixel(10, 160));
    map().setFilename(u"");
    EXPECT_EQ(sizeOf(0, true), Pixel::ZERO);
}

TEST_F(BitmapEvaluation, TheRealisticViewportGetsItsShaderAndParameters) {
    using namespace MaxSDK::Graphics;
    EXPECT_EQ(static_cast<IShaderManager*>(map().GetInterface(ISHADER_MANAGER_INTERFACE_ID))->className,
              u"max_Bitmap_Phen");
    auto& translator = *static_cast<IParameterTranslator*>(map().GetInterface(IPARAMETER_TRANSLATOR_INTERFACE_ID));
    script("b.uvwScale = [3,1,1]; b.enviroMapping = 1");
    float scale = 0.f;
    int type = 0;
    MSTR file;
    EXPECT_TRUE(translator.GetParameterValue(0, u"uscale", &scale, IParameterTranslator::TypeFloat));
    EXPECT_TRUE(translator.GetParameterValue(0, u"EnvType", &type, IParameterTranslator::TypeInt));
    EXPECT_TRUE(translator.GetParameterValue(0, u"Bitmap", &file, IParameterTranslator::TypeTexture));
    EXPECT_FALSE(translator.GetParameterValue(0, u"Unknown", &type, IParameterTranslator::TypeInt));
    EXPECT_EQ(scale, 3.f);
    EXPECT_EQ(type, 4);
    EXPECT_THAT(file.ToUTF8(), HasSubstr("four.tga"));
}

} // namespace
} // namespace Testing
