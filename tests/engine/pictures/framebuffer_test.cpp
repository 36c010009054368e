#include "tamrixlib/common/exception.h"
#include "tests/support/engine/enginetest.h"

#include <engine/renderelement.h>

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
