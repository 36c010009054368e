#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/renderelements/genericrenderelement.h"
#include "tamrixmax/renderelements/lightmixsetup.h"
#include "tamrixmaxshared/selection.h"
#include "tests/support/render/rendertest.h"
#include "tests/tamrixmax/renderelements/fakelightmtl.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <host/light.h>
#include <host/node.h>
#include <host/paramblock.h>

using namespace Tamrix;

namespace Testing {
namespace {

class LightMix : public RenderTest {
protected:
    std::vector<std::string> elementNames() const {
        IRenderElementMgr& manager = *ip->GetCurRenderElementMgr();
        std::vector<std::string> names;
        for (int i = 0; i < manager.NumRenderElements(); ++i) {
            names.push_back(MSTR(manager.GetRenderElement(i)->ElementName()).ToUTF8());
        }
        return names;
    }

    int findChannel(const String& name) const {
        const IFrameBuffer& frameBuffer = core().getFrameBuffer();
        for (int i = 0; i < frameBuffer.getChannelCount(); ++i) {
            if (frameBuffer.getChannelName(i) == name) {
                return i;
            }
        }
        throw std::runtime_error("no channel " + std::string(name.toUtf8().cStr()));
    }
};

TEST_F(LightMix, ALightSelectGroupTakesEmittersOnceAndTheSunApart) {
    script(R"(
        lamp = Omnilight name:"Lamp"
        b = Box name:"Box"
        sun = TamrixSun name:"Sun"
        e = TShading_LightSelect(); (maxOps.getCurRenderElementMgr()).addRenderElement e)");
    auto& element = *ip->GetCurRenderElementMgr()->GetRenderElement(0);
    IParamBlock2& block = *element.GetParamBlock(0);
    constexpr ParamID INCLUDED = 750;
    for (const MCHAR* name : {u"Lamp", u"Lamp", u"Sun"}) {
        INode* listed = &node(name);
        block.Append(INCLUDED, 1, &listed);
    }
    EXPECT_FALSE(block.SetValue(INCLUDED, 0, &node(u"Box"), 1)) << "the box emits no light";
    EXPECT_TRUE(block.SetValue(INCLUDED, 0, &node(u"Lamp"), 1));

    RenderParams params;
    RenderElementData data;
    dynamic_cast<RenderElement&>(element).getAdditionalSettings(params, data);
    EXPECT_TRUE(data.includesSun);
    ASSERT_EQ(data.lightNodes.size(), 1) << "listed twice, taken once; the sun apart";
    EXPECT_EQ(data.lightNodes[0], &node(u"Lamp"));
    ASSERT_TRUE(data.selectLights);
    data.selectLights(Utils::SelectionAction::REPLACE);
    EXPECT_TRUE(node(u"Lamp").Selected() && node(u"Sun").Selected());
    EXPECT_FALSE(node(u"Box").Selected());
}

FakeLightMtlClass fakeLightMtlClass;
const ParamRow FAKE_LIGHT_MTL_PARAMS[] = {boolParam(LightMtlParam::EMIT_LIGHT, u"emitLight", true)};
ParamBlockDesc2 fakeLightMtlBlock({.name = u"fakeLightMtlPb", .classDesc = &fakeLightMtlClass}, FAKE_LIGHT_MTL_PARAMS);

TEST_F(LightMix, ALightMaterialThatTheGroupsNodesShareIsBakedOnce) {
    script(R"(a = Box name:"A"; b = Box name:"B"; c = Box name:"Dark")");
    const TargetLock lock(static_cast<Mtl*>(fakeLightMtlClass.Create(FALSE)));
    auto& material = dynamic_cast<FakeLightMtl&>(*lock.get());
    const TargetLock darkLock(static_cast<Mtl*>(fakeLightMtlClass.Create(FALSE)));
    darkLock.get()->GetParamBlock(0)->SetValue(LightMtlParam::EMIT_LIGHT, 0, FALSE);
    node(u"A").SetMtl(&material);
    node(u"B").SetMtl(&material);
    node(u"Dark").SetMtl(static_cast<Mtl*>(darkLock.get()));
    EXPECT_TRUE(isLightEmitter(&node(u"A"), 0));
    EXPECT_FALSE(isLightEmitter(&node(u"Dark"), 0)) << "its emission is off";

    const Stack<AnimHandle> group = {Animatable::GetHandleByAnim(&node(u"A")),
                                     Animatable::GetHandleByAnim(&node(u"B"))};
    EXPECT_TRUE(applyLightMixToGroup(group, false, nullptr, Rgb(0.5f, 1.f, 1.f), 3.f));
    EXPECT_EQ(material.bakes, 1) << "not once per node";
    EXPECT_TRUE(material.lastColor == Rgb(0.5f, 1.f, 1.f));
    EXPECT_EQ(material.lastMultiplier, 3.f);
}

TEST_F(LightMix, AStandardLightTakesTheTintInItsColourAndAPhotometricOneInItsFilter) {
    script(R"(
        Omnilight name:"Omni" multiplier:2 color:(color 255 255 255)
        Free_Light name:"Photometric" intensity:100 rgb:(color 255 255 255) rgbFilter:(color 255 255 255))");
    const Stack<AnimHandle> group = {Animatable::GetHandleByAnim(&node(u"Omni")),
                                     Animatable::GetHandleByAnim(&node(u"Photometric"))};
    EXPECT_TRUE(applyLightMixToGroup(group, false, nullptr, Rgb(0.5f, 1.f, 0.25f), 3.f));
    EXPECT_EQ(script("(getNodeByName \"Omni\").multiplier"), "6.0");
    EXPECT_EQ(script("(getNodeByName \"Omni\").color"), "(color 127.5 255 63.75)");
    EXPECT_EQ(script("(getNodeByName \"Photometric\").intensity"), "300.0");
    EXPECT_EQ(script("(getNodeByName \"Photometric\").rgb"), "(color 255 255 255)") << "kept";
    EXPECT_EQ(script("(getNodeByName \"Photometric\").rgbFilter"), "(color 127.5 255 63.75)");
}

TEST_F(LightMix, TheSetUpMakesOneGroupPerLightOrPerSetOfInstances) {
    script(R"(
        a = Omnilight pos:[0,0,100] name:"b"
        a2 = instance a; a2.name = "A"
        Omnilight pos:[50,0,100] name:"a2"
        h = Omnilight pos:[90,0,100] name:"hidden"; h.isHidden = true
        Box())");
    MaxLightMixSetup setup;
    EXPECT_FALSE(setup.hasLightSelectElements());
    EXPECT_EQ(setup.getGroupCount(int(LightGrouping::INSTANCES), 0), 3);
    EXPECT_EQ(setup.getGroupCount(int(LightGrouping::INDIVIDUAL), 0), 4);
    EXPECT_EQ(setup.getGroupCount(int(LightGrouping::INDIVIDUAL), LightMixFlag::HIDDEN_LIGHTS), 5);
    EXPECT_EQ(setup.getMemoryPerElement(LightMixFlag::DENOISE),
              std::int64_t(ip->GetRendWidth()) * ip->GetRendHeight() * 48);

    for (int twice = 0; twice < 2; ++twice) {
        setup.apply(int(LightGrouping::INDIVIDUAL), LightMixFlag::DENOISE);
    }
    EXPECT_THAT(elementNames(), testing::ElementsAre("Interactive LightMix", "Environment", "A", "a2", "b"));
    EXPECT_TRUE(setup.hasLightSelectElements());
    IRenderElementMgr& manager = *ip->GetCurRenderElementMgr();
    for (int i = 1; i < manager.NumRenderElements(); ++i) {
        EXPECT_TRUE(manager.GetRenderElement(i)->GetParamBlock(0)->GetInt(751)) << "denoised";
    }
    EXPECT_TRUE(manager.GetRenderElement(1)->GetParamBlock(0)->GetInt(752)) << "the environment's";
}

TEST_F(LightMix, InstancesGatherUnderTheirFirstVisibleLightAndAHiddenOneMetFirstStandsAlone) {
    script(R"(
        h = Omnilight name:"hidden"; h.isHidden = true
        v = instance h; v.name = "first seen"; v.isHidden = false
        w = instance h; w.name = "second seen"; w.isHidden = false
        for i = 1 to 3 do Omnilight pos:[i * 10,0,100])");
    MaxLightMixSetup setup;
    const int instances = int(LightGrouping::INSTANCES);
    EXPECT_EQ(setup.getGroupCount(instances, 0), 1 + 1 + 3);
    EXPECT_EQ(setup.getGroupCount(instances, LightMixFlag::HIDDEN_LIGHTS), 1 + 2 + 3);
    setup.apply(instances, LightMixFlag::HIDDEN_LIGHTS);
    IRenderElementMgr& manager = *ip->GetCurRenderElementMgr();
    std::map<std::string, int> members;
    for (int i = 0; i < manager.NumRenderElements(); ++i) {
        IRenderElement* const element = manager.GetRenderElement(i);
        members[MSTR(element->ElementName()).ToUTF8()] =
            element->GetParamBlock(0)->Count(LightSelectParam::INCLUDED_NODES);
    }
    EXPECT_EQ(members["first seen"], 2);
    EXPECT_EQ(members["hidden"], 1);
    EXPECT_EQ(members.count("second seen"), 0u);
}

TEST_F(LightMix, TheMixRelightsThePictureAndBakingItKeepsIt) {
    constexpr const char* SCENE = R"(
        r.bg_source = 1; r.bg_color = color 0 0 0
        Plane length:200 width:200 material:(Standardmaterial diffuse:(color 200 200 200))
        warm = Omnilight pos:[-60,0,80] name:"Warm"
        cold = Omnilight pos:[60,0,80] name:"Cold"
        viewport.setCamera (Freecamera fov:60 pos:[0,0,150]))";
    script(SCENE);
    MaxLightMixSetup().apply(int(LightGrouping::INDIVIDUAL), 0);
    render();

    IFrameBuffer& frameBuffer = core().getFrameBuffer();
    const int mix = findChannel(u"Interactive LightMix");
    const int warm = findChannel(u"Warm");
    const int cold = findChannel(u"Cold");
    const Picture beauty = getChannel(BEAUTY_CHANNEL);
    EXPECT_TRUE(isNear(getChannel(mix).mean(), beauty.mean(), 1e-3f)) << "a neutral mix is the beauty";
    EXPECT_GT(getChannel(warm).at(4, 16).g, 1.5f * getChannel(cold).at(4, 16).g) << "the warm light is on the left";

    const Rgb tint(1.f, 0.5f, 0.25f);
    ASSERT_TRUE(frameBuffer.setLightMix({warm, u"Warm", tint, 2.f}));
    EXPECT_FALSE(frameBuffer.setLightMix({mix, u"Interactive LightMix", tint, 2.f})) << "no light group";
    const Picture mixed = getChannel(mix);
    for (const auto& [x, y] : {std::pair{4, 16}, {16, 16}, {28, 16}}) {
        const Rgb expected = getChannel(warm).at(x, y) * tint * 2.f + getChannel(cold).at(x, y);
        EXPECT_TRUE(isNear(mixed.at(x, y), expected, 1e-4f)) << x;
    }

    ASSERT_TRUE(frameBuffer.bakeLightMix());
    EXPECT_EQ(frameBuffer.getLightMix()[0].intensity, 1.f) << "neutral again";
    auto* const light = dynamic_cast<LightObject*>(node(u"Warm").GetObjectRef());
    EXPECT_FLOAT_EQ(light->GetIntensity(0), 2.f);
    EXPECT_TRUE(light->GetRGBColor(0) == Point3(1.f, 0.5f, 0.25f));
    EXPECT_FLOAT_EQ(dynamic_cast<LightObject*>(node(u"Cold").GetObjectRef())->GetIntensity(0), 1.f);

    render();
    const Picture relit = getChannel(BEAUTY_CHANNEL);
    for (const auto& [x, y] : {std::pair{4, 16}, {16, 16}, {28, 16}}) {
        EXPECT_TRUE(isNear(relit.at(x, y), mixed.at(x, y), 0.03f * (1.f + maxComponent(mixed.at(x, y))))) << x;
    }
}

TEST_F(LightMix, AGroupWhoseLightIsAnInstanceOfAnotherIsMadeIndependentFirst) {
    script(R"(
        inside = Omnilight pos:[0,0,100] name:"Inside"
        outside = instance inside; outside.name = "Outside")");
    script("e = TShading_LightSelect includedNodes:#(inside); (maxOps.getCurRenderElementMgr()).addRenderElement e");
    render();
    const IFrameBuffer& frameBuffer = core().getFrameBuffer();
    ASSERT_EQ(frameBuffer.getLightMix().size(), 1) << "no mix, so no group of the rest";
    const_cast<IFrameBuffer&>(frameBuffer).setLightMix({frameBuffer.getLightMix()[0].channel, u"", Rgb(0.5f), 3.f});
    ASSERT_TRUE(const_cast<IFrameBuffer&>(frameBuffer).bakeLightMix());

    auto* const inside = dynamic_cast<LightObject*>(node(u"Inside").GetObjectRef());
    auto* const outside = dynamic_cast<LightObject*>(node(u"Outside").GetObjectRef());
    EXPECT_NE(inside, outside);
    EXPECT_FLOAT_EQ(inside->GetIntensity(0), 3.f);
    EXPECT_FLOAT_EQ(outside->GetIntensity(0), 1.f);
}

} // namespace
} // namespace Testing
