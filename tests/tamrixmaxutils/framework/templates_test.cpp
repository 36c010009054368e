#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/mtlcontainer.h"
#include "tests/support/common/failure.h"
#include "tests/support/host/listeners.h"
#include "tests/support/lib/startedlib.h"
#include "tests/tamrixmaxutils/framework/frameworktest.h"
#include "tests/tamrixmaxutils/framework/probemap.h"

#include <host/editors.h>
#include <host/viewporttextures.h>

namespace Testing {
namespace {

using Tamrix::RegisteredClassDesc;

constexpr float DEFAULT_LEVEL = 0.25f;

RegisteredClassDesc<ProbeMap> probeClass({0x7e57, 1}, TEXMAP_CLASS_ID, u"ProbeMap", TEXMAP_CAT_2D);
const ParamRow PROBE_PARAMS[] = {
    floatParam(ProbeParam::LEVEL, u"level", DEFAULT_LEVEL).animatable(),
    texmapParam(ProbeParam::FIRST_MAP, u"first"),
    boolParam(ProbeParam::FIRST_ON, u"firstOn", true),
    texmapParam(ProbeParam::SECOND_MAP, u"second"),
};
ParamBlockDesc2 probeBlock({.name = u"ProbePb", .classDesc = &probeClass}, PROBE_PARAMS);

RegisteredClassDesc<TiledMap> tiledClass({0x7e57, 2}, TEXMAP_CLASS_ID, u"TiledMap", TEXMAP_CAT_2D);
ParamBlockDesc2 tiledBlock({.name = u"TiledPb", .classDesc = &tiledClass});

constexpr ParamID INNER_MTL = 1;

class Wrapper;
struct WrapperTraits : Tamrix::PluginTraits<Wrapper, Mtl> {};

class Wrapper final : public Tamrix::MtlContainer<WrapperTraits> {
public:
    using MtlContainer::MtlContainer;

    void Update(TimeValue, Interval&) override {}
    int NumSubMtls() override { return 1; }
    Mtl* GetSubMtl(int) override { return pblock->GetMtl(INNER_MTL); }

private:
    int getDisplaySubMtlIndex() override { return GetSubMtl(0) ? 0 : NO_SUB_MTL; }
};

RegisteredClassDesc<Wrapper> wrapperClass({0x7e57, 3}, MATERIAL_CLASS_ID, u"WrapperMtl");
const ParamRow WRAPPER_PARAMS[] = {mtlParam(INNER_MTL, u"inner")};
ParamBlockDesc2 wrapperBlock({.name = u"WrapperPb", .classDesc = &wrapperClass}, WRAPPER_PARAMS);

class Templates : public FrameworkTest {
protected:
    static void setLevel(Texmap& target, const float level, const TimeValue t = 0) {
        target.GetParamBlock(0)->SetValue(ProbeParam::LEVEL, t, level);
    }

    static float levelOf(MtlBase* const target) { return target->GetParamBlock(0)->GetFloat(ProbeParam::LEVEL); }

    static Interval update(Texmap& target, const TimeValue t = 0) {
        Interval valid = FOREVER;
        target.Update(t, valid);
        return valid;
    }

    ProbeMap& map = create<ProbeMap>(probeClass);
    ProbeMap& input = create<ProbeMap>(probeClass);
};

TEST_F(Templates, TheBlockIsReferenceZeroAndNoOtherExists) {
    EXPECT_EQ(map.ClassID(), probeClass.ClassID());
    EXPECT_EQ(map.SuperClassID(), TEXMAP_CLASS_ID);
    EXPECT_EQ(map.ClassName(), MSTR(u"ProbeMap"));
    EXPECT_EQ(map.SubAnimName(0), MSTR(u"Pblock"));
    EXPECT_EQ(map.GetReference(0), map.GetParamBlock(5));
    EXPECT_EQ(map.SubAnim(0), map.GetParamBlockByID(7));
    EXPECT_THAT(failureOf([&] { map.GetReference(1); }), testing::StartsWith("STOP@"));
}

TEST_F(Templates, SlotsReadAndWriteTheirParameters) {
    map.SetSubTexmap(1, &input);
    map.GetParamBlock(0)->SetValue(ProbeParam::FIRST_ON, 0, FALSE);

    EXPECT_EQ(map.NumSubTexmaps(), 2);
    EXPECT_EQ(map.GetSubTexmap(0), nullptr);
    EXPECT_EQ(map.GetParamBlock(0)->GetTexmap(ProbeParam::SECOND_MAP), &input);
    EXPECT_EQ(map.SubTexmapOn(0), 0);
    EXPECT_EQ(map.SubTexmapOn(1), 1);
    EXPECT_EQ(map.GetSubTexmapSlotName(0), MSTR(u"First"));
    EXPECT_EQ(map.GetSubTexmapSlotName(1), MSTR());
}

TEST_F(Templates, OneChangeCausesExactlyOneUpdate) {
    MessageListener dependent(&map);
    update(map);
    update(map, 800);
    EXPECT_EQ(map.updates, 1);
    EXPECT_THAT(dependent.take(), testing::ElementsAre(HeardMessage{REFMSG_DISPLAY_MATERIAL_CHANGE, PART_TEXMAP}));

    setLevel(map, 0.5f);
    update(map);
    update(map);
    EXPECT_EQ(map.updates, 2);
    EXPECT_EQ(map.level, 0.5f);
}

TEST_F(Templates, AChangeBelowOrAnUndoUpdatesTheMapAgain) {
    map.SetSubTexmap(0, &input);
    update(map);
    undoably([&] { setLevel(input, 0.75f); });
    update(map);
    update(map);
    EXPECT_EQ(map.updates, 2);

    theHold.Undo();
    update(map);
    EXPECT_EQ(map.updates, 3);
    EXPECT_EQ(input.level, DEFAULT_LEVEL);
}

TEST_F(Templates, AnEmptyValidityHoldsForItsOwnTimeOnly) {
    map.onUpdate = [](Interval& valid) { valid = NEVER; };
    EXPECT_EQ(update(map, 160), Interval(160, 160));
    update(map, 160);
    EXPECT_EQ(map.updates, 1);
    update(map, 0);
    EXPECT_EQ(map.updates, 2);
}

TEST_F(Templates, AFailedUpdateIsTriedAgain) {
    map.onUpdate = [](Interval&) { throw std::bad_alloc(); };
    EXPECT_THROW(update(map), std::bad_alloc);
    map.onUpdate = {};
    update(map);
    EXPECT_EQ(map.updates, 2);
}

TEST_F(Templates, ResetRestoresTheDefaultsBeforeTheHookRuns) {
    setLevel(map, 0.9f);
    map.SetSubTexmap(0, &input);
    update(map);

    map.Reset();
    update(map);
    EXPECT_EQ(map.levelAtReset, DEFAULT_LEVEL);
    EXPECT_EQ(map.level, DEFAULT_LEVEL);
    EXPECT_EQ(map.GetSubTexmap(0), nullptr);
}

TEST_F(Templates, ACloneHasTheValuesAndSharesNothing) {
    map.SetName(u"Rust");
    setLevel(map, 0.5f);
    map.SetSubTexmap(0, &input);
    map.SetSubTexmap(1, &input);
    update(map);

    auto& clone = keep(static_cast<ProbeMap*>(CloneRefHierarchy(&map)));
    setLevel(map, 1.f);
    EXPECT_EQ(clone.GetName(), MSTR(u"Rust"));
    EXPECT_EQ(clone.level, 0.5f);
    EXPECT_EQ(levelOf(&clone), 0.5f);
    EXPECT_EQ(clone.GetParamBlock(0)->GetOwner(), &clone);
    EXPECT_THAT(clone.GetSubTexmap(0), testing::AllOf(testing::NotNull(), testing::Ne(&input), clone.GetSubTexmap(1)));
}

TEST_F(Templates, AMapTreeComesBackFromAFile) {
    auto* const saved = static_cast<ProbeMap*>(probeClass.Create());
    auto* const tiled = static_cast<TiledMap*>(tiledClass.Create());
    saved->SetName(u"Rust");
    setLevel(*saved, 0.5f);
    tiled->coordinates().SetUScl(3.f, 0);
    saved->SetSubTexmap(0, tiled);
    ip->SetEnvironmentMap(saved);

    const MSTR path = scratchPath(u"maps.max");
    ASSERT_TRUE(ip->SaveToFile(path));
    ip->FileReset();
    ASSERT_TRUE(ip->LoadFromFile(path));

    Texmap* const loaded = ip->GetEnvironmentMap();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), MSTR(u"Rust"));
    EXPECT_EQ(levelOf(loaded), 0.5f);
    EXPECT_EQ(dynamic_cast<TiledMap&>(*loaded->GetSubTexmap(0)).coordinates().GetUScl(0), 3.f);
}

TEST_F(Templates, LoadingFilesReachesAnInstancedMapOnce) {
    map.SetSubTexmap(0, &input);
    map.SetSubTexmap(1, &input);
    EXPECT_EQ(map.LoadMapFiles(0), 1);
    EXPECT_EQ(input.loads, 1);
    map.LoadMapFiles(0);
    EXPECT_EQ(input.loads, 2);
}

TEST_F(Templates, TheViewportTextureShowsTheMapUntilItChanges) {
    const StartedLib lib;
    HostStandin::ViewportTextureHelper maker;
    setLevel(map, 0.f);
    const DWORD_PTR handle = map.GetActiveTexHandle(0, maker);
    const HostStandin::ViewportTexture* const texture = HostStandin::findViewportTexture(handle);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 1024);
    EXPECT_THAT(Point3(Color(texture->pixels.front())), isNear(Point3(0.f, 1.f, 0.f), 0.05f));
    EXPECT_THAT(Point3(Color(texture->pixels.back())), isNear(Point3(1.f, 0.f, 0.f), 0.05f));
    EXPECT_EQ(map.GetActiveTexHandle(100, maker), handle);

    setLevel(map, 1.f);
    const DWORD_PTR renewed = map.GetActiveTexHandle(0, maker);
    EXPECT_EQ(Color(HostStandin::findViewportTexture(renewed)->pixels.front()).b, 1.f);
    map.ActivateTexDisplay(FALSE);
    EXPECT_EQ(HostStandin::findViewportTexture(renewed), nullptr);
}

TEST_F(Templates, CoordinatesAreAppliedClonedAndReset) {
    TiledMap* tiled = nullptr;
    undoably([&] { tiled = &create<TiledMap>(tiledClass); });
    theHold.Undo();
    ASSERT_NE(tiled->GetTheUVGen(), nullptr);
    EXPECT_EQ(tiled->SubAnimName(1), MSTR(u"UVGen"));

    tiled->coordinates().SetUOffs(0.25f, 0);
    auto& clone = keep(static_cast<TiledMap*>(CloneRefHierarchy(tiled)));
    tiled->Reset();

    Tamrix::UvwContext context(0);
    context.uvws = {Tamrix::Pos(0.5f, 0.5f, 0.f)};
    update(*tiled);
    update(clone);
    EXPECT_NEAR(tiled->EvalColor(context).r, 0.5f, 1e-5f);
    EXPECT_NEAR(clone.EvalColor(context).r, 0.25f, 1e-5f);
    EXPECT_NEAR(clone.EvalMono(context), 0.25f, 1e-5f);
    EXPECT_TRUE(clone.samplerPointsBack());
}

TEST_F(Templates, TheCoordinatesRolloutMovesOnWithTheEditor) {
    auto& first = create<TiledMap>(tiledClass);
    auto& second = create<TiledMap>(tiledClass);
    for (TiledMap* const edited : {&first, &second}) {
        HostStandin::edit(*edited);
        EXPECT_THAT(edited->coordinates().GetParamBlock(0)->GetMap(), testing::NotNull());
    }
    EXPECT_EQ(first.coordinates().GetParamBlock(0)->GetMap(), nullptr);
    HostStandin::closeEditor(HostStandin::Editor::MATERIAL_EDITOR);
}

TEST_F(Templates, AContainerLooksLikeItsDisplayedMaterial) {
    auto& wrapper = create<Wrapper>(wrapperClass);
    EXPECT_EQ(wrapper.GetDiffuse(), Color());
    EXPECT_TRUE(wrapper.GetSelfIllumColorOn());

    auto& inner = create<Mtl>(*ClassDirectory::GetInstance().FindClass(u"Standardmaterial"));
    inner.SetDiffuse({0.1f, 0.2f, 0.3f}, 0);
    wrapper.GetParamBlock(0)->SetValue(INNER_MTL, 0, &inner);
    wrapper.SetDiffuse({1.f, 1.f, 1.f}, 0);
    EXPECT_EQ(wrapper.GetDiffuse(), Color(0.1f, 0.2f, 0.3f));

    EXPECT_EQ(wrapper.GetInterface(ISUBMTLMAP_BROWSERFILTER_INTERFACE), nullptr);
    EXPECT_NE(map.GetInterface(ISUBMTLMAP_BROWSERFILTER_INTERFACE), nullptr);
}

} // namespace
} // namespace Testing
