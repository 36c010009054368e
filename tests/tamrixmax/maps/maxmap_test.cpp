#include "tests/support/gui/pump.h"
#include "tests/support/host/standinmap.h"
#include "tests/tamrixmax/maps/maptest.h"

#include <engine/framebuffer.h>
#include <engine/propertyids.h>
#include <engine/statistics.h>
#include <host/bitmap.h>
#include <host/stdmaterials.h>

#include <thread>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

using MapAdapter = MapTest;

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

::BitmapTex* bitmapMapOf(const MCHAR* fileName) {
    BitmapInfo info(scratchPath(fileName));
    info.SetType(BMM_TRUE_32);
    info.SetWidth(2);
    info.SetHeight(2);
    const OwnedBitmap bitmap(TheManager->Create(&info));
    bitmap->OpenOutput(&info);
    bitmap->Write(&info);
    bitmap->Close(&info);

    ::BitmapTex* map = NewDefaultBitmapTex();
    map->SetMapName(info.Name());
    return map;
}

TEST_F(MapAdapter, ScalesWhatIsFiniteAndReplacesWhatIsNot) {
    const struct {
        AColor value;
        Flags<MapFlag> flags;
        Rgb color;
        float alpha;
        float mono;
        Rgb bump;
    } cases[] = {
        {{1.f, 2.f, 3.f, 0.3f}, {}, {2.f, 4.f, 6.f}, 0.15f, 4.f, {2.f, 4.f, 6.f}},
        {{1.f, 1.f, 1.f, 0.3f}, MapFlag::OPAQUE, Rgb(2.f), 0.5f, 2.f, Rgb(2.f)},
        {{1.f, 1.f, 1.f, 1.7f}, {}, Rgb(2.f), 0.5f, 2.f, Rgb(2.f)},
        {{1.f, 1.f, 1.f, NOT_A_NUMBER}, {}, Rgb(2.f), 0.5f, 2.f, Rgb(2.f)},
        {{1.f, 2.f, 3.f, 0.f}, MapFlag::MONO, Rgb(4.f), 0.5f, 4.f, {2.f, 4.f, 6.f}},
        {{0.f, NOT_A_NUMBER, 1.f, 0.f}, {}, {2.f, 0.f, 0.f}, 0.5f, 1.f, Rgb::BLACK},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(&expected - cases);
        const MaxMap map(params, nullptr, foreignMap(expected.value), expected.flags, 2.f, 0.5f);
        float alpha = 0.f;
        EXPECT_TRUE(isNear(map.evalColor(point, nullptr, alpha), expected.color, 1e-6f));
        EXPECT_FLOAT_EQ(alpha, expected.alpha);
        EXPECT_FLOAT_EQ(map.evalMono(point, nullptr, alpha), expected.mono);
        EXPECT_TRUE(isNear(Rgb(map.evalBump(point, nullptr)), expected.bump, 1e-6f));
    }
}

TEST_F(MapAdapter, UnfilteredHoldsOnlyForTheColoursOfSurfaces) {
    ForeignMap* probe = foreignMap({});
    probe->evaluate = [](ShadeContext& context) { return AColor(float(context.filterMaps), 0.f, 0.f); };
    const MaxMap map(params, nullptr, probe, MapFlag::UNFILTERED);
    float alpha = 0.f;
    EXPECT_EQ(map.evalColor(point, nullptr, alpha).r, 0.f);
    EXPECT_EQ(map.evalBump(point, nullptr).x, 1.f);
    point.kind = ContextKind::ENVIRONMENT;
    EXPECT_EQ(map.evalColor(point, nullptr, alpha).r, 1.f);
    params.texmapFiltering = TexmapFiltering::NONE;
    EXPECT_EQ(map.evalColor(point, nullptr, alpha).r, 0.f);
}

TEST_F(MapAdapter, EditsDoNotReachTheCloneWhichGoesOnTheMainThread) {
    Texmap* original = scripted("Mix color1:(color 255 0 0)");
    auto map = std::make_unique<MaxMap>(params, nullptr, original);
    script("environmentMap.color1 = color 0 0 255");
    float alpha = 0.f;
    EXPECT_TRUE(isNear(map->evalColor(point, nullptr, alpha), {1.f, 0.f, 0.f}, 1e-6f));

    const AnimHandle clone = Animatable::GetHandleByAnim(map->getTexmap());
    std::thread([&map] { map.reset(); }).join();
    EXPECT_TRUE(Animatable::GetAnimByHandle(clone));
    EXPECT_TRUE(pumpUntil([clone] { return !Animatable::GetAnimByHandle(clone); }));
}

TEST_F(MapAdapter, ReportsProblemMapsInTheRendersWhereTheyMatter) {
    constexpr Class_ID SUBSTANCE(0xa661c7ff, 0x68ab72cd);
    constexpr Class_ID HDRI(0x6769144b, 0x02c1017d);
    constexpr Class_ID PARTICLE_BLUR(0x8a746be5, 0x81163ef6);
    const struct {
        Class_ID classId;
        bool interactive;
        bool preview;
        int code;
        bool isCloned;
    } cases[] = {
        {SUBSTANCE, true, false, 23, false},   {SUBSTANCE, true, true, 0, false},
        {SUBSTANCE, false, false, 0, false},   {HDRI, true, true, 41, true},
        {HDRI, false, false, 0, true},         {PARTICLE_BLUR, false, false, 28, true},
        {PARTICLE_BLUR, false, true, 0, true}, {{0xffffffff, 0}, false, true, 55, true},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(&expected - cases);
        params.interactive = expected.interactive;
        params.inMtlEdit = expected.preview;
        Texmap* root = foreignMap({});
        root->SetSubTexmap(0, foreignMap({}, expected.classId));
        const std::string name = "Culprit " + std::to_string(&expected - cases);
        root->GetSubTexmap(0)->SetName(String::fromAscii(name).cStr());

        EXPECT_EQ(MaxMap(params, createNode(u"Box"), root).getTexmap() != root, expected.isCloned);
        if (expected.code == 0) {
            EXPECT_THAT(reports(), IsEmpty());
        } else {
            EXPECT_THAT(reports(), ElementsAre(testing::FieldsAre(testing::_, expected.code,
                                                                  testing::HasSubstr("Offending map: " + name))));
        }
    }
}

TEST_F(MapAdapter, ClonesABerconTileMapOnlyForInteractiveRenders) {
    static const StandinMapClass<struct MultiTexture> multiTexture({0x55c6d763, 0xc637bb2e}, u"MultiTexture",
                                                                   {intParam(10, u"mode")});
    const auto isCloned = [this](Texmap* map) { return MaxMap(params, nullptr, map).getTexmap() != map; };
    EXPECT_TRUE(isCloned(scripted("MultiTexture mode:1")));
    EXPECT_FALSE(isCloned(scripted("MultiTexture mode:2")));
    EXPECT_THAT(reports(), IsEmpty());
    params.interactive = true;
    EXPECT_TRUE(isCloned(scripted("MultiTexture mode:2")));
    EXPECT_THAT(reports(), ElementsAre(isWarning(24, "'BerconTile'")));
}

TEST_F(MapAdapter, WithoutCloningTheHostsOwnNormalMapTiltsTheNormal) {
    params.cloneTexmaps = false;
    Texmap* normals = scripted("Normal_Bump flipred:true");
    normals->SetSubTexmap(0, foreignMap({0.8f, 0.5f, 0.9f}));
    normals->Validity(0);
    const Dir bump = MaxMap(params, nullptr, normals).evalBump(point, nullptr);
    EXPECT_TRUE(isNear(Rgb(point.normal + bump), {-0.6f, 0.f, 0.8f}, 1e-5f));
}

TEST_F(MapAdapter, WarnsOfANormalImageThatIsReadWithGamma) {
    Texmap* normals = scripted("Normal_Bump()");
    normals->SetSubTexmap(0, bitmapMapOf(u"normals.exr"));
    colorOf(normals);
    EXPECT_THAT(reports(), IsEmpty());
    normals->SetSubTexmap(0, bitmapMapOf(u"normals.png"));
    colorOf(normals);
    EXPECT_THAT(reports(), ElementsAre(isWarning(22, "incorrect gamma")));
}

TEST_F(MapAdapter, ReloadingABitmapAbortsTheRenderOnceAndOnlyWhileItRuns) {
    ::BitmapTex* image = bitmapMapOf(u"sky.png");
    ip->SetEnvironmentMap(image);
    image->LoadMapFiles(0);
    colorOf(image);
    image->ReloadBitmapAndUpdate();
    const MaxMap idle(params, nullptr, image);
    image->ReloadBitmapAndUpdate();
    EXPECT_THAT(reports(), IsEmpty());

    const MaxMap second(params, nullptr, image);
    core().getScene().setEnvironment({Rgb::BLACK, makeShared<MaxMap>(params, nullptr, image)});
    core().getFrameBuffer().setSize({16, 16});
    settings().set(Prop::PASS_LIMIT, 0);
    core().beginRender();
    std::thread engine([this] { core().render(); });
    EXPECT_TRUE(pumpUntil([this] { return core().getStatistics().getCounter(StatCounter::PASSES) > 0; }));
    image->ReloadBitmapAndUpdate();
    EXPECT_FALSE(core().isRendering());
    engine.join();

    EXPECT_EQ(core().getResultState(), ResultState::UNFINISHED);
    EXPECT_THAT(reports(), ElementsAre(isError(49, "sky.png")));
    core().endRender();
    core().getScene().clear();
}

} // namespace
} // namespace Testing
