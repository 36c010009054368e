#include "tamrixmaxshared/bitmaps.h"
#include "tamrixmaxshared/bokeh.h"
#include "tamrixmaxshared/colorcorrection.h"
#include "tamrixmaxshared/contract/colorcorrecttex.h"
#include "tamrixmaxshared/contract/colortex.h"
#include "tamrixmaxshared/contract/normaltex.h"
#include "tamrixmaxshared/gamma.h"
#include "tamrixmaxshared/mtleditor.h"
#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxshared/walks.h"
#include "tamrixmaxshared/wrappers.h"
#include "tests/support/engine/picture.h"
#include "tests/support/host/foreignmap.h"
#include "tests/support/host/hosttest.h"
#include "tests/support/host/listeners.h"
#include "tests/support/host/scenetest.h"
#include "tests/support/host/standinmap.h"

#include <host/bitmap.h>
#include <host/delegation.h>
#include <host/stdmaterials.h>

using namespace Tamrix;
using testing::ElementsAre;

namespace Testing {
namespace {

using Shading = HostTest;
using Correction = ColorCorrectTexParam;

const StandinMapClass<ColorTexParam> colorClass(COLOR_TEX_CLASS_ID, u"TamrixColor", {});
const StandinMapClass<Correction> correctionClass(COLOR_CORRECT_TEX_CLASS_ID, u"TamrixColorCorrect",
                                                  {texmapParam(Correction::INPUT_TEXMAP, u"inputTexmap"),
                                                   floatParam(Correction::EXPOSURE, u"exposure"),
                                                   colorParam(Correction::TINT, u"tint", {1.f, 1.f, 1.f})},
                                                  {Correction::INPUT_TEXMAP});
const StandinMapClass<NormalTexParam> normalClass(NORMAL_TEX_CLASS_ID, u"TamrixNormal",
                                                  {texmapParam(NormalTexParam::NORMAL_MAP, u"normalMap"),
                                                   boolParam(NormalTexParam::ADD_GAMMA, u"addGamma")},
                                                  {NormalTexParam::NORMAL_MAP});

/// Stands in for one other material, in the way that its class or its interface says.
struct Wrapper : ::Mtl, MSPlugin {
    Class_ID classId;
    ::Mtl* inner;
    bool isScripted = false;

    Wrapper(const Class_ID classId, ::Mtl* inner) : classId(classId), inner(inner) {}

    Class_ID ClassID() override { return classId; }
    int NumSubMtls() override { return 1; }
    ::Mtl* GetSubMtl(int) override { return inner; }
    using ::Mtl::GetInterface;
    void* GetInterface(const ULONG id) override {
        return isScripted && id == I_MAXSCRIPTPLUGIN ? static_cast<MSPlugin*>(this) : nullptr;
    }
    ReferenceTarget* get_delegate() override { return inner; }

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
    void Update(TimeValue, Interval&) override {}
    void Reset() override {}
    Interval Validity(TimeValue) override { return FOREVER; }
    Color GetAmbient(int, BOOL) override { return {}; }
    Color GetDiffuse(int, BOOL) override { return {}; }
    Color GetSpecular(int, BOOL) override { return {}; }
    float GetShininess(int, BOOL) override { return 0.f; }
    float GetShinStr(int, BOOL) override { return 0.f; }
    float GetXParency(int, BOOL) override { return 0.f; }
    void SetAmbient(Color, TimeValue) override {}
    void SetDiffuse(Color, TimeValue) override {}
    void SetSpecular(Color, TimeValue) override {}
    void SetShininess(float, TimeValue) override {}
    void Shade(ShadeContext&) override {}
};

TEST_F(Shading, WalksMeetWhatIsSharedOnce) {
    MultiMtl* multi = NewDefaultMultiMtl();
    const TargetLock lock(multi);
    ::Mtl* standard = NewDefaultStdMat();
    Texmap* outer = new ForeignMap;
    Texmap* inner = new ForeignMap;
    multi->SetNumSubMtls(3);
    multi->SetSubMtl(0, standard);
    multi->SetSubMtl(1, nullptr);
    multi->SetSubMtl(2, standard);
    standard->SetSubTexmap(ID_DI, outer);
    standard->SetSubTexmap(ID_BU, inner);
    outer->SetSubTexmap(0, inner);

    std::vector<MtlBase*> seen;
    const auto record = [&seen](MtlBase* each) { return seen.emplace_back(each) != nullptr; };
    EXPECT_TRUE(Utils::forEachMtl(multi, record));
    EXPECT_TRUE(Utils::forEachTexmap(multi, record));
    EXPECT_THAT(seen, ElementsAre(multi, standard, outer, inner));
    EXPECT_FALSE(Utils::forEachTexmap(outer, [inner](const Texmap* map) { return map != inner; }));
}

TEST_F(Shading, WrappersResolveToWhatRenders) {
    Wrapper plain({1, 2}, nullptr);
    Wrapper scripted({3, 4}, &plain);
    scripted.isScripted = true;
    Wrapper wrapper({0x0ed995e4, 0x6133daf2}, &scripted);
    Wrapper shell({0x255, 0}, &wrapper);
    EXPECT_EQ(Utils::resolveMaterial(&shell, 0), &plain);
    wrapper.inner = nullptr;
    EXPECT_EQ(Utils::resolveMaterial(&shell, 0), nullptr);
}

TEST_F(Shading, ColourCorrectionGathersFactorsInTintAndExposure) {
    Texmap* wrapper = Utils::wrapInColorCorrect(nullptr, {1.f, 0.5f, 0.f}, 4.f);
    const TargetLock lock(wrapper);
    EXPECT_EQ(wrapper->GetSubTexmap(0)->GetName(), u"White");
    EXPECT_EQ(Utils::wrapInColorCorrect(wrapper, {0.25f, 1.f, 1.f}, 4.f), wrapper);

    const IParamBlock2& block = *wrapper->GetParamBlock(0);
    EXPECT_EQ(block.GetFloat(Correction::EXPOSURE), 3.f);
    EXPECT_EQ(block.GetColor(Correction::TINT), Color(0.5f, 1.f, 0.f));
    Utils::wrapInColorCorrect(wrapper, Rgb::WHITE, 0.f);
    EXPECT_EQ(block.GetFloat(Correction::EXPOSURE), 3.f);
    EXPECT_EQ(block.GetColor(Correction::TINT), Color());
}

TEST_F(Shading, BokehShapeIsTheUnitSquareUnlessItIsBlack) {
    ForeignMap map;
    EXPECT_TRUE(Utils::createBokehShape(&map, 4, 2, 0).isEmpty());
    EXPECT_TRUE(Utils::createBokehShape(nullptr, 4, 2, 0).isEmpty());
    map.evaluate = [](ShadeContext& context) { return AColor(context.UVW(1)); };
    const BitmapImpl<Rgb> image = Utils::createBokehShape(&map, 4, 2, 0);
    ASSERT_EQ(image.size(), Pixel(4, 2));
    EXPECT_TRUE(isNear(image(3, 0), {0.875f, 0.25f, 0.f}, 0.f));
}

TEST_F(Shading, UvwContextLooksFromItsCameraOrElseAlongItsCoordinates) {
    UvwContext free(0);
    free.uvws = {{0.f, 0.f, 0.f}, {0.25f, 0.5f, 0.f}};
    EXPECT_EQ(free.UVW(5), Point3(0.25f, 0.5f, 0.f));
    EXPECT_THAT(free.V(), isNear(Point3(0.f, 1.f, 0.f)));
    EXPECT_EQ(getEngineContext(free), nullptr);
    EXPECT_THAT(UvwContext(0, {3.f, 0.f, 0.f}).V(), isNear(Point3(-1.f, 0.f, 0.f)));
}

TEST_F(Shading, ANormalImageMustBeReadAsTheNormalMapExpectsIt) {
    const auto imageMap = [&](const MCHAR* const fileName) {
        BitmapInfo info(scratchPath(fileName));
        Utils::setupBitmapInfo(info, {2, 2});
        const OwnedBitmap image(TheManager->Create(&info));
        EXPECT_EQ(image->OpenOutput(&info), BMMRES_SUCCESS);
        EXPECT_EQ(image->Write(&info), BMMRES_SUCCESS);
        image->Close(&info);
        ::BitmapTex* const map = NewDefaultBitmapTex();
        map->SetMapName(info.Name());
        map->LoadMapFiles(0);
        return map;
    };
    ::BitmapTex* const picture = imageMap(u"normals.png");
    ::BitmapTex* const linear = imageMap(u"normals.exr");
    auto* const normals = static_cast<Texmap*>(ip->CreateInstance(TEXMAP_CLASS_ID, NORMAL_TEX_CLASS_ID));
    const TargetLock locks[] = {TargetLock(picture), TargetLock(linear), TargetLock(normals)};
    const auto addsGamma = [&](const bool on) {
        normals->GetParamBlock(0)->SetValue(NormalTexParam::ADD_GAMMA, 0, on);
    };
    ASSERT_FLOAT_EQ(picture->GetBitmap(0)->GetBitmapInfo().GetEffectiveGamma(), 2.2f);

    EXPECT_FALSE(Utils::checkNormalMapGamma(normals, 0)) << "no image";
    normals->SetSubTexmap(0, picture);
    EXPECT_TRUE(Utils::checkNormalMapGamma(normals, 0));
    addsGamma(true);
    EXPECT_FALSE(Utils::checkNormalMapGamma(normals, 0));
    normals->SetSubTexmap(0, linear);
    EXPECT_FALSE(Utils::checkNormalMapGamma(normals, 0));
    addsGamma(false);
    EXPECT_FALSE(Utils::checkNormalMapGamma(normals, 0));
}

TEST_F(Shading, OnlyTheMaterialsOfTheEditorsSlotsAreToldToRenderAgain) {
    MultiMtl* const material = NewDefaultMultiMtl();
    Texmap* const map = new ForeignMap;
    ip->PutMtlToMtlEditor(map, 0);
    ip->PutMtlToMtlEditor(material, 23);
    MessageListener ofMaterial(material);
    MessageListener ofMap(map);

    Utils::refreshMtlEditorSlots();
    EXPECT_THAT(ofMaterial.take(), ElementsAre(HeardMessage{REFMSG_CHANGE, PART_ALL}));
    EXPECT_THAT(ofMap.take(), testing::IsEmpty());
}

} // namespace
} // namespace Testing
