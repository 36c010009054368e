#include "tamrixlib/common/exception.h"
#include "tests/support/common/folders.h"
#include "tests/support/engine/enginetest.h"

#include <engine/renderelement.h>

#include <fstream>

using namespace Tamrix;

namespace Testing {
namespace {

class FrameBuffer : public EngineTest {
protected:
    int addElement(const RenderPass pass, const Function<void(RenderElementData&)>& configure = {}) {
        RenderElementData element;
        element.pass = pass;
        if (configure) {
            configure(element);
        }
        EXPECT_TRUE(frameBuffer.addElement(element));
        return frameBuffer.getChannelCount() - 1;
    }
};

TEST_F(FrameBuffer, ComponentsAddUpToTheBeauty) {
    NativeMtlData everything = glassMtl();
    everything.refraction = everything.translucencyFraction = 0.3f;
    everything.diffuse = everything.translucency = everything.reflectionGlossiness = 0.7f;
    addBall(everything);
    addSquare(diffuseMtl(0.5f), placed(Pos(0.f, 0.f, -1.f), 1.5f));
    addBall(lightMtl(20.f), placed(Pos(3.f, 0.f, 3.f), 0.5f));
    scene.setEnvironment(0.2f);
    using Element = RenderElementData;
    for (bool Element::*const part :
         {&Element::directDiffuse, &Element::indirectDiffuse, &Element::directReflect, &Element::indirectReflect,
          &Element::indirectRefract, &Element::indirectTranslucency, &Element::emission}) {
        addElement(RenderPass::COMPONENTS, [&](Element& element) { element.*part = true; });
    }
    addElement(RenderPass::COMPONENTS,
               [](Element& element) { element.directRefract = element.directTranslucency = true; });

    const Rgb beauty = render().mean();
    Rgb total;
    for (int channel = 0; channel < frameBuffer.getChannelCount(); ++channel) {
        EXPECT_GT(getChannel(channel).mean().g, 0.f) << channel;
        total += getChannel(channel).mean();
    }
    EXPECT_TRUE(isNear(total, beauty, 1e-4f));
}

TEST_F(FrameBuffer, DataElementsShowTheSurfaceAndIgnoreTheExposure) {
    const Rgb color(0.7f, 0.4f, 0.1f);
    addSquare(diffuseMtl(color), {}, fakeNode(0));
    addSquare(diffuseMtl(0.95f), placed(Pos(1.5f, 1.5f, 0.f), 0.4f), fakeNode(1));
    scene.setEnvironment(1.f);
    settings->set(Prop::EXPOSURE_EV, 1.f);
    const std::tuple<int, Rgb, Rgb> cases[] = {
        {addElement(RenderPass::ALPHA), Rgb::WHITE, Rgb::BLACK},
        {addElement(RenderPass::ALBEDO), color, Rgb::BLACK},
        {addElement(RenderPass::SOURCE_COLOR), color, Rgb::BLACK},
        {addElement(RenderPass::NORMALS), Rgb(0.5f, 0.5f, 1.f), Rgb::BLACK},
        {addElement(RenderPass::Z_DEPTH), Rgb(0.9f), Rgb::BLACK},
        {addElement(RenderPass::RAW_COMPONENT), Rgb(2.f), Rgb::BLACK},
        {addElement(RenderPass::BEAUTY), color * 2.f, Rgb(2.f)},
    };
    const int ids = addElement(RenderPass::ID, [](RenderElementData& element) {
        element.idKind = IdKind::SOURCE_NODE;
        element.filtering = false;
    });
    render();
    for (const auto& [channel, onSurface, onBackground] : cases) {
        const Picture picture = getChannel(channel, ImageFlag::TONE_MAPPED);
        EXPECT_TRUE(isNear(picture.center(), onSurface, 1e-3f)) << channel;
        EXPECT_TRUE(isNear(picture.at(0, 0), onBackground, 1e-3f)) << channel;
    }
    EXPECT_TRUE(isNear(getChannel(1).at(14, 14), Rgb(1.f, 0.f, 0.f), 0.f)) << "too bright an albedo";
    EXPECT_TRUE(getChannel(ids).at(12, 12) == getChannel(ids).at(14, 14)) << "partly covered, but unfiltered";
    EXPECT_FALSE(getChannel(ids).at(8, 8) == getChannel(ids).at(14, 14));

    RenderElementData notComputed;
    EXPECT_FALSE(frameBuffer.addElement(notComputed));
    notComputed.pass = RenderPass(999);
    EXPECT_FALSE(frameBuffer.addElement(notComputed));
    EXPECT_THROW(getChannel(frameBuffer.getChannelCount()), Exception);
}

TEST_F(FrameBuffer, RegionLeavesTheRestOfThePicture) {
    scene.setEnvironment(1.f);
    render();
    scene.setEnvironment(2.f);
    frameBuffer.setRegion({Pixel(12, -5), Pixel(99, 3)});
    EXPECT_TRUE(frameBuffer.getRegion() == (Bucket{Pixel(12, 0), Pixel(16, 3)}));
    const Picture picture = render();
    EXPECT_NEAR(picture.at(12, 2).g, 2.f, 1e-4f);
    EXPECT_NEAR(picture.mean().g, 1.f + 12.f / 256.f, 1e-4f);
}

TEST_F(FrameBuffer, FilterReachesIntoTheNeighbouringPixel) {
    addSquare(lightMtl(1.f));
    settings->set(Prop::IMAGE_FILTER_TYPE, 2);
    EXPECT_NEAR(render(256).at(3, 8).g, 0.125f, 0.01f);
}

TEST_F(FrameBuffer, PostprocessingChangesAFinishedPicture) {
    const Rgb color(0.5f, 0.25f, 0.125f);
    scene.setEnvironment(color);
    render();
    EXPECT_NEAR(getChannel(BEAUTY_CHANNEL, ImageFlag::DISPLAY).center().r, 188.f / 255.f, 0.003f);

    const std::tuple<PropertyId, Property, Rgb> cases[] = {
        {Prop::EXPOSURE_EV, 0.f, color},
        {Prop::EXPOSURE_EV, 1.f, color * 2.f},
        {Prop::COLOR_TINT, Rgb(0.f, 1.f, 2.f), Rgb(0.f, 0.25f, 0.25f)},
        {Prop::SATURATION, -1.f, Rgb(0.2941f)},
        {Prop::HIGHLIGHT_COMPRESSION, 999.f, Rgb(1.f / 3.f, 1.f / 5.f, 1.f / 9.f)},
    };
    for (const auto& [id, value, expected] : cases) {
        settings->resetToDefaults();
        settings->set(id, value);
        core->reapplyPostprocessing();
        EXPECT_TRUE(isNear(getChannel(BEAUTY_CHANNEL, ImageFlag::TONE_MAPPED).center(), expected, 1e-3f)) << id;
        EXPECT_TRUE(isNear(getChannel(BEAUTY_CHANNEL).center(), color, 1e-3f));
    }
}

TEST_F(FrameBuffer, BloomAndGlareSpreadWhatLiesAboveTheThresholdOverTheShownBeauty) {
    frameBuffer.setSize(Pixel(64, 64));
    addSquare(lightMtl(10.f), placed(Pos::ZERO, 0.05f));
    render();
    const Picture raw = getChannel(BEAUTY_CHANNEL);
    const auto total = [](const Picture& picture) {
        double sum = 0.;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                sum += picture.at(x, y).g;
            }
        }
        return sum;
    };
    double spilt = 0.;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            spilt += std::max(raw.at(x, y).g - 1.f, 0.f);
        }
    }
    ASSERT_GT(spilt, 10.);
    EXPECT_EQ(getChannel(BEAUTY_CHANNEL, ImageFlag::TONE_MAPPED), raw) << "while it is off";

    settings->set(Prop::BLOOM_GLARE_ENABLE, true);
    settings->set(Prop::BLOOM_GLARE_COLOR_INTENSITY, 0.f);
    // White light spilt keeps its amount, times each intensity, and the stored beauty stays as rendered.
    for (const auto& [bloom, glare] : {std::pair{1.f, 0.f}, {0.f, 2.f}, {0.5f, 0.5f}}) {
        settings->set(Prop::BLOOM_INTENSITY, bloom);
        settings->set(Prop::GLARE_INTENSITY, glare);
        core->reapplyPostprocessing();
        const Picture shown = getChannel(BEAUTY_CHANNEL, ImageFlag::TONE_MAPPED);
        EXPECT_NEAR(total(shown) - total(raw), spilt * (bloom + glare), 0.02 * spilt) << bloom << " " << glare;
        EXPECT_GT(shown.at(35, 33).g, raw.at(35, 33).g + 1e-3f) << "light reaches beyond the square";
        EXPECT_EQ(getChannel(BEAUTY_CHANNEL), raw);
    }
    EXPECT_TRUE(frameBuffer.drawsAcrossRows(BEAUTY_CHANNEL, ImageFlag::DISPLAY));
}

TEST_F(FrameBuffer, GlareStreaksTakeTheHuesOfASpectrumAndHalfFloatsOnlyRoundTheSpill) {
    frameBuffer.setSize(Pixel(64, 64));
    addSquare(lightMtl(10.f), placed(Pos::ZERO, 0.05f));
    render();
    settings->set(Prop::BLOOM_GLARE_ENABLE, true);
    settings->set(Prop::BLOOM_INTENSITY, 0.f);
    settings->set(Prop::GLARE_ROTATION, 0.f);
    const auto streak = [&](const float intensity, const float shift, const bool halfFloat) {
        settings->set(Prop::BLOOM_GLARE_COLOR_INTENSITY, intensity);
        settings->set(Prop::BLOOM_GLARE_COLOR_SHIFT, shift);
        settings->set(Prop::BLOOM_GLARE_HALF_FLOAT, halfFloat);
        core->reapplyPostprocessing();
        // Along the first streak, to the right of the square.
        return getChannel(BEAUTY_CHANNEL, ImageFlag::TONE_MAPPED).at(36, 32);
    };
    const Rgb white = streak(0.f, 0.f, false);
    ASSERT_GT(white.g, 1e-3f);
    EXPECT_NEAR(white.r, white.g, 1e-6f);
    EXPECT_NEAR(white.b, white.g, 1e-6f);
    const Rgb colored = streak(1.f, 0.f, false);
    const Rgb shifted = streak(1.f, 0.5f, false);
    EXPECT_GT(std::abs(colored.r - colored.b), 0.1f * white.g);
    EXPECT_GT(std::abs(colored.r - shifted.r), 0.1f * white.g) << "the shift turns the hues";

    const Rgb rounded = streak(0.f, 0.f, true);
    EXPECT_NE(rounded, white);
    EXPECT_NEAR(rounded.g, white.g, 1e-3f * white.g + 1e-6f);
}

TEST_F(FrameBuffer, SharpeningAddsTheDifferenceFromABlurAndBlurringSpreadsAnEdge) {
    // A step from 0 on the left to 0.5 on the right, between columns 7 and 8.
    addSquare(lightMtl(0.5f), placed(Pos(2.f, 0.f, 0.f), 2.f));
    render();
    const Picture raw = getChannel(BEAUTY_CHANNEL);
    ASSERT_NEAR(raw.at(7, 8).g, 0.f, 1e-4f);
    ASSERT_NEAR(raw.at(8, 8).g, 0.5f, 1e-4f);
    settings->set(Prop::SHARPENING_BLURRING_ENABLE, true);
    const auto shown = [&](const float amount, const float radius, const float blur) {
        settings->set(Prop::SHARPENING_AMOUNT, amount);
        settings->set(Prop::SHARPENING_RADIUS, radius);
        settings->set(Prop::BLURRING_RADIUS, blur);
        core->reapplyPostprocessing();
        return getChannel(BEAUTY_CHANNEL, ImageFlag::TONE_MAPPED);
    };
    const Picture blurred = shown(0.f, 1.f, 1.f);
    EXPECT_NEAR(blurred.at(7, 8).g + blurred.at(8, 8).g, 0.5f, 1e-3f) << "symmetric about the edge";
    EXPECT_GT(blurred.at(7, 8).g, 0.05f);
    EXPECT_NEAR(blurred.at(0, 8).g, 0.f, 1e-4f);
    EXPECT_NEAR(blurred.at(15, 8).g, 0.5f, 1e-4f);

    for (const float amount : {1.f, 2.f}) {
        const Picture sharpened = shown(amount, 1.f, 0.f);
        EXPECT_NEAR(sharpened.at(8, 8).g, 0.5f + amount * (0.5f - blurred.at(8, 8).g), 1e-3f) << amount;
        EXPECT_NEAR(sharpened.at(7, 8).g, 0.f, 1e-4f) << "no light goes below black";
        EXPECT_NEAR(sharpened.at(15, 8).g, 0.5f, 1e-4f) << amount;
    }
    EXPECT_EQ(shown(0.f, 1.f, 0.f), raw);
}

TEST_F(FrameBuffer, ALutForLogInputGetsTheCineonEncodingOfTheLight) {
    const std::string lut = newScratchFolder() + "/identity.cube";
    std::ofstream(lut) << "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
    scene.setEnvironment(1.f);
    render();
    settings->set(Prop::LUT_ENABLE, true);
    settings->set(Prop::LUT_PATH, String::fromUtf8(lut));
    core->reapplyPostprocessing();
    EXPECT_NEAR(getChannel(BEAUTY_CHANNEL, ImageFlag::TONE_MAPPED).center().g, 1.f, 1e-3f);

    // Linear 1 is Cineon's white, code 685 of 1023, which the table hands on as a screen's value.
    settings->set(Prop::LUT_CONVERT_TO_LOG, true);
    core->reapplyPostprocessing();
    const float code = 685.f / 1023.f;
    EXPECT_NEAR(getChannel(BEAUTY_CHANNEL, ImageFlag::TONE_MAPPED).center().g, std::pow((code + 0.055f) / 1.055f, 2.4f),
                2e-3f);
}

TEST_F(FrameBuffer, TablesAreReadByTheFormatOfTheirExtensionAndOthersAreRefused) {
    // Each table sends white to cyan, so that the red channel shows whether it was applied.
    const std::string folder = newScratchFolder();
    const std::string onlyThese = "Only .cube and .3dl tables can be read.";
    const struct {
        const char* name;
        std::string text;
        std::string refusal;
    } cases[] = {
        {"cyan.cube", "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n0 1 1\n", ""},
        {"cyan.CUBE", "TITLE \"Cyan 2\"\r\n# white to cyan\r\nLUT_1D_SIZE 2\r\n\r\n0 0 0\r\n0 1 1 # white\r\n", ""},
        {"cyan.3dl",
         "0 1023\n0 0 0\n0 0 1023\n0 1023 0\n0 1023 1023\n1023 0 0\n1023 0 1023\n1023 1023 0\n"
         "0 1023 1023\n",
         ""},
        {"cyan.txt", "LUT_1D_SIZE 2\n0 0 0\n0 1 1\n", onlyThese},
        // Without the stray line, the rest would make a whole table.
        {"short.cube", "LUT_1D_SIZE 2\n0 0 0\n0.5 0.5\n0 1 1\n", "Line 3 is not a row of the table"},
        {"long.cube", "LUT_1D_SIZE 2\n\n0 0 0\n0 1 1\n0.5 0.5 0.5 0.5\n", "Line 5 is not a row of the table"},
        {"word.cube", "LUT_1D_SIZE 2\n0 0 0 x\n0 1 1\n", "Line 2 is not a row of the table"},
        {"short.3dl",
         "0 1023\n0 0 0\n0 0 1023\n0 1023 0\n0 1023 1023\n1023 0\n1023 0 0\n1023 0 1023\n"
         "1023 1023 0\n0 1023 1023\n",
         "Line 6 is not a row of the table"},
        {"cut.cube", "LUT_1D_SIZE 3\n0 0 0\n0 1 1\n", "It does not hold a whole table."},
    };
    scene.setEnvironment(1.f);
    render();
    settings->set(Prop::LUT_ENABLE, true);
    for (const auto& [name, text, refusal] : cases) {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        settings->set(Prop::LUT_PATH, String::fromUtf8(path));
        log->take();
        core->reapplyPostprocessing();
        const Rgb center = getChannel(BEAUTY_CHANNEL, ImageFlag::TONE_MAPPED).center();
        EXPECT_NEAR(center.r, refusal.empty() ? 0.f : 1.f, 1e-3f) << name;
        EXPECT_NEAR(center.g, 1.f, 1e-3f) << name;
        const std::vector<std::string> texts = log->take();
        EXPECT_EQ(texts.size(), refusal.empty() ? 0u : 1u) << name;
        for (const std::string& text : texts) {
            EXPECT_NE(text.find(refusal), std::string::npos) << text;
        }
    }
}

TEST_F(FrameBuffer, ATableThatCannotBeReadIsSaidOnceInARender) {
    const std::string path = newScratchFolder() + "/cut.cube";
    std::ofstream(path) << "LUT_1D_SIZE 3\n0 0 0\n0 1 1\n";
    settings->set(Prop::LUT_ENABLE, true);
    settings->set(Prop::LUT_PATH, String::fromUtf8(path));
    const auto said = [&] {
        int count = 0;
        for (const std::string& text : log->take()) {
            count += text.find("cut.cube") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    log->take();
    // The application applies the settings again when they change and when the render ends.
    settings->set(Prop::PASS_LIMIT, 1);
    core->beginRender();
    core->reapplyPostprocessing();
    core->render();
    core->reapplyPostprocessing();
    core->endRender();
    EXPECT_EQ(said(), 1);
    render(1);
    EXPECT_EQ(said(), 1) << "the next render says it again";
    settings->set(Prop::LUT_ENABLE, false);
    core->reapplyPostprocessing();
    settings->set(Prop::LUT_ENABLE, true);
    core->reapplyPostprocessing();
    EXPECT_EQ(said(), 1) << "a table switched off and on again is said again";
}

TEST_F(FrameBuffer, VignetteDarkensTheCornersMoreThanTheMiddleByItsFalloff) {
    // The corner pixels lie 0.8789 of the way to the corners, squared; the falloff raises that to 0.5 to 1.5.
    scene.setEnvironment(1.f);
    render();
    settings->set(Prop::VIGNETTE_INTENSITY, 1.f);
    float halfwayBefore = 0.f;
    for (const auto& [falloff, corner] : {std::pair(0.f, 0.2664f), {0.5f, 0.2833f}, {1.f, 0.3006f}}) {
        settings->set(Prop::VIGNETTE_FALLOFF, falloff);
        core->reapplyPostprocessing();
        const Picture picture = getChannel(BEAUTY_CHANNEL, ImageFlag::TONE_MAPPED);
        EXPECT_NEAR(picture.at(0, 0).g, corner, 1e-3f) << falloff;
        EXPECT_NEAR(picture.at(15, 15).g, corner, 1e-3f) << falloff;
        EXPECT_GT(picture.at(4, 4).g, halfwayBefore + 0.1f) << falloff;
        halfwayBefore = picture.at(4, 4).g;
    }
}

TEST_F(FrameBuffer, MapCanShieldItsColourFromPostprocessing) {
    const Rgb color(0.9f, 0.5f, 0.3f);
    for (const auto& [id, value] : {std::pair(Prop::EXPOSURE_EV, -2.f),
                                    {Prop::HIGHLIGHT_COMPRESSION, 4.f},
                                    {Prop::CONTRAST, 3.f},
                                    {Prop::WHITE_BALANCE, 5000.f},
                                    {Prop::SATURATION, 0.3f},
                                    {Prop::FILMIC_HIGHLIGHTS, 0.4f},
                                    {Prop::FILMIC_SHADOWS, 0.7f},
                                    {Prop::VIGNETTE_INTENSITY, 0.5f}}) {
        settings->set(id, value);
    }
    scene.setEnvironment({0.f, functionMap([&](IShadeContext& c) {
                              return c.removePostprocessing(color, PostStage::DISPLAY_ENCODING);
                          })});
    render();
    EXPECT_TRUE(isNear(getChannel(BEAUTY_CHANNEL, ImageFlag::TONE_MAPPED).at(2, 3), color, 2e-3f));
}

} // namespace
} // namespace Testing
