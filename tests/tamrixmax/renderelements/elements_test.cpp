#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/renderelements/elementclass.h"
#include "tamrixmax/renderelements/renderelements.h"
#include "tests/support/common/shell.h"
#include "tests/support/render/rendertest.h"

#include <filesystem>

#include <engine/framebuffer.h>
#include <host/bitmap.h>
#include <host/scenefile.h>

using namespace Tamrix;
using testing::IsEmpty;

extern "C" {
int LibNumberClasses();
ClassDesc* LibClassDesc(int index);
}

namespace Testing {
namespace {

class Elements : public RenderTest {
protected:
    /// Adds the element that the expression makes to the scene, as `e`.
    RenderElement& add(const std::string& expression) {
        script("e = " + expression + "; (maxOps.getCurRenderElementMgr()).addRenderElement e");
        IRenderElementMgr& manager = *ip->GetCurRenderElementMgr();
        return dynamic_cast<RenderElement&>(*manager.GetRenderElement(manager.NumRenderElements() - 1));
    }

    static RenderElementData describe(RenderElement& element, const TimeValue t = 0) {
        RenderParams params;
        params.time = t;
        RenderElementData data;
        element.getAdditionalSettings(params, data);
        return data;
    }

    static Picture load(const MSTR& path) {
        BitmapInfo file(path);
        const OwnedBitmap bitmap(TheManager->Load(&file));
        return bitmap ? pictureOf(*bitmap) : throw std::runtime_error("No image " + path.ToUTF8());
    }
};

TEST_F(Elements, AlphaAndAlbedoAreSavedBesideThePictureAlsoFromASavedScene) {
    add("TShading_Alpha()");
    add("TShading_Albedo brightThreshold:0.6 darkThreshold:0.1 elementName:\"Check\"");
    script(R"(
        for i = -1 to 1 do (
            level = 127.5 + i * 115
            Sphere radius:20 pos:[i * 50,0,0] material:(Standardmaterial diffuse:(color level level level))
        )
        viewport.setCamera (Freecamera fov:22.62 pos:[0,0,500]))");
    const MSTR scene = scratchPath(u"elements.max");

    for (const bool reloaded : {false, true}) {
        if (reloaded) {
            closeRender();
            ASSERT_TRUE(ip->SaveToFile(scene));
            ip->FileReset();
            ASSERT_TRUE(ip->LoadFromFile(scene));
        }
        const MSTR stem = scratchPath(u"frame");
        request.file = BitmapInfo(stem + u".exr");
        render();

        const Picture alpha = load(stem + u"_TShading_Alpha.exr");
        EXPECT_TRUE(isNear(alpha.center(), Rgb(1.f), 1e-3f));
        EXPECT_TRUE(isNear(alpha.at(16, 28), Rgb(0.f), 1e-3f));

        const Picture albedo = load(stem + u"_Check.exr");
        EXPECT_TRUE(isNear(albedo.center(), Rgb(0.5f), 0.01f));
        EXPECT_GT(albedo.at(8, 16).b, 10.f * albedo.at(8, 16).r) << "too dark is blue";
        EXPECT_GT(albedo.at(24, 16).r, 10.f * albedo.at(24, 16).b) << "too bright is red";
        EXPECT_THAT(reports(), IsEmpty());
    }
}

TEST_F(Elements, TheEssentialOnesAddUpToTheBeauty) {
    for (const char* name : {"Direct", "Indirect", "Reflect", "Refract", "Translucency", "Volumetrics", "Emission"}) {
        add(std::string("TESSENTIAL_") + name + "()");
    }
    add("TShading_Components()");
    render(R"(
        r.bg_source = 1; r.bg_color = color 128 128 128
        Plane length:60 width:60 material:(Standardmaterial diffuse:(color 200 100 50))
        Sphere radius:20 pos:[0,0,20] material:(Standardmaterial diffuse:(color 50 100 200))
        Omnilight pos:[100,0,100]
        viewport.setCamera (Freecamera pos:[0,0,150]))");
    Rgb sum;
    for (int channel = 0; channel < 7; ++channel) {
        sum += getChannel(channel).mean();
    }
    const Rgb beauty = getChannel(BEAUTY_CHANNEL).mean();
    EXPECT_TRUE(isNear(sum, beauty, 1e-3f));
    EXPECT_TRUE(isNear(getChannel(7).mean(), beauty, 1e-3f));
    EXPECT_GT(getChannel(1).mean().g, 0.f);
}

// A white glowing ball on black: filtering shows in the greys along its rim.
TEST_F(Elements, OnlyShadingElementsInsistOnFiltering) {
    const auto hasGreyRim = [](const Picture& picture) {
        const auto& pixels = picture.pixels;
        return std::any_of(pixels.begin(), pixels.end(),
                           [](const Rgb& pixel) { return pixel.g > 0.05f && pixel.g < 0.95f; });
    };
    add("TShading_Beauty filter:false elementName:\"Glow\"");
    add("TShading_Alpha filter:false");
    render(R"(
        r.bg_color = color 0 0 0
        Sphere radius:30 material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 255 255 255))
        viewport.setCamera (Freecamera pos:[0,0,150]))");
    EXPECT_TRUE(hasGreyRim(getChannel(0)));
    EXPECT_FALSE(hasGreyRim(getChannel(1)));
    EXPECT_TRUE(hasGreyRim(getChannel(ALPHA_CHANNEL)));
    EXPECT_THAT(reports(),
                testing::ElementsAre(isError(13, "Shading render element Glow cannot have antialiasing disabled.")));
}

TEST_F(Elements, DescribeTheirPassAtTheTimeOfTheFrame) {
    const RenderElementData reflect = describe(add("TESSENTIAL_Reflect useDenoise:true"));
    EXPECT_TRUE(reflect.directReflect && reflect.indirectReflect && reflect.denoise);
    EXPECT_FALSE(reflect.directDiffuse || reflect.emission);

    const RenderElementData some = describe(add("TShading_Components addIndirectRefract:false addEmission:false"));
    EXPECT_FALSE(some.indirectRefract || some.emission || some.denoise);
    EXPECT_TRUE(some.directRefract && some.indirectVolumetrics);

    EXPECT_EQ(describe(add("TMasking_ID()")).idKind, IdKind::INSTANCE);
    EXPECT_EQ(describe(add("TMasking_ID what:4")).idKind, IdKind::SOURCE_NODE);
    EXPECT_EQ(describe(add("TShading_SourceColor which:4")).sourceColor, MaterialComponent::OPACITY);
    EXPECT_EQ(describe(add("TShading_RawComponent which:2")).rawComponent, MaterialComponent::REFLECT);
    const RenderElementData beauty = describe(add("TShading_Beauty beautyBlend:0.25 enableGlare:false"));
    EXPECT_EQ(std::tuple(beauty.denoiseAmount, beauty.applyBloom, beauty.applyGlare), std::tuple(0.25f, true, false));

    RenderElement& focus = add("TInfo_SamplingFocus()");
    script("animate on at time 10 e.samplingFocusIntensity = 2");
    EXPECT_FLOAT_EQ(describe(focus).samplingFocusIntensity, 0.3f);
    EXPECT_FLOAT_EQ(describe(focus, 1600).samplingFocusIntensity, 2.f);
}

TEST_F(Elements, EveryClassIsRegisteredAndItsElementsGetNamesOfTheirOwn) {
    for (int i = 0; i < getRenderElementClassDescCount(); ++i) {
        ClassDesc& desc = *getRenderElementClassDesc(i);
        const MSTR name = desc.ClassName();
        EXPECT_EQ(ClassDirectory::GetInstance().FindClass(RENDER_ELEMENT_CLASS_ID, desc.ClassID()), &desc);
        RenderElement& first = add(name.ToUTF8() + "()");
        EXPECT_EQ(first.ElementName(), name);
        EXPECT_EQ(add(name.ToUTF8() + "()").ElementName(), name + u"001");
        EXPECT_TRUE(isTamrixRenderElement(&first));
        EXPECT_EQ(first.GetInterface(MaxRenderElement::IID), static_cast<MaxRenderElement*>(&first));
        EXPECT_EQ(first.GetInterface(MaxBakeElement::IID), nullptr);

        const TargetLock clone(CloneRefHierarchy(&first));
        EXPECT_EQ(dynamic_cast<RenderElement&>(*clone.get()).ElementName(), name);
        EXPECT_NE(clone.get()->GetParamBlock(0), first.GetParamBlock(0));
    }
    constexpr int DEVELOPER_CLASSES = 2;
    EXPECT_EQ(MSTR(getRenderElementClassDesc(getRenderElementClassDescCount() + 1)->ClassName()),
              u"TGeometry_NormalsDiscrepancy");
    EXPECT_ANY_THROW(getRenderElementClassDesc(getRenderElementClassDescCount() + DEVELOPER_CLASSES));
}

TEST_F(Elements, ThePlugInListsTheRendererTheElementsAndTheBakeElementsInOrder) {
    const std::vector<std::pair<int, const char16_t*>> expected = {
        {0, u"TamrixRenderer"},
        {1, u"TESSENTIAL_Direct"},
        {7, u"TMasking_WireColor"},
        {13, u"TTexmap"},
        {24, u"TInfo_NetworkRenderDebugging"},
        {30, u"TShading_LightSelect"},
        {31, u"TShading_LightMix"},
        {32, u"Tamrix_Beauty"},
        {40, u"Tamrix_NormalMap"},
    };
    const int withoutDevelopers = 1 + 31 + 9 + 2;
    ASSERT_EQ(LibNumberClasses() - withoutDevelopers, 0);
    for (const auto& [index, name] : expected) {
        EXPECT_EQ(MSTR(LibClassDesc(index)->ClassName()), name) << index;
    }
    EXPECT_EQ(LibClassDesc(32)->SuperClassID(), BAKE_ELEMENT_CLASS_ID);
}

TEST_F(Elements, InDeveloperModeThePlugInListsTwoClassesMore) {
    if (!Utils::isDevelopmentEnviro()) {
        // The mode is read once a process: the same test in a developer's process of its own.
        const CommandResult run =
            runCommand("TAMRIX_DEVELOPER=1 " + shellWord(std::filesystem::read_symlink("/proc/self/exe")) +
                       " --gtest_filter=Elements.InDeveloperModeThePlugInListsTwoClassesMore --gtest_brief=1 2>&1");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("PASSED  ] 1 test"), std::string::npos) << run.output;
        return;
    }
    EXPECT_EQ(LibNumberClasses(), 45);
    EXPECT_EQ(MSTR(LibClassDesc(32)->ClassName()), u"TGeometry_PrimitiveCoords");
    EXPECT_EQ(MSTR(LibClassDesc(33)->ClassName()), u"TGeometry_NormalsDiscrepancy");
    EXPECT_EQ(MSTR(LibClassDesc(34)->ClassName()), u"Tamrix_Beauty");
}

TEST_F(Elements, AnOldBeautyElementSplitsItsSwitchIntoBloomAndGlare) {
    constexpr ParamID OLD_SWITCH = 702;
    struct Case {
        DWORD version;
        BOOL oldSwitch;
        bool bloom;
        bool glare;
    };
    for (const Case& c :
         {Case{1983712, FALSE, false, false}, {1983712, TRUE, true, true}, {1983713, TRUE, true, false}}) {
        RenderElement& saved = add("TShading_Beauty enableGlare:false elementName:\"Final\"");
        saved.GetParamBlock(0)->SetValue(OLD_SWITCH, 0, c.oldSwitch);
        HostStandin::saveAsVersion(*saved.GetParamBlock(0), c.version);

        const TargetLock lock(HostStandin::loadObjects(HostStandin::saveObjects({&saved})).at(0));
        auto& loaded = dynamic_cast<RenderElement&>(*lock.get());
        EXPECT_EQ(std::pair(describe(loaded).applyBloom, describe(loaded).applyGlare), std::pair(c.bloom, c.glare));
        EXPECT_EQ(loaded.name, u"Final");
    }
}

} // namespace
} // namespace Testing
