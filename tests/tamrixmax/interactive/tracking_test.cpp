// How the host's messages end up in the record of changes.

#include "tamrixmax/interactive/referencemanager.h"
#include "tamrixmax/interactive/snapshots.h"
#include "tamrixmax/interactive/usage.h"
#include "tamrixmaxshared/contract/refmessages.h"
#include "tests/tamrixmax/interactive/twoballs.h"

#include <host/modifier.h>
#include <host/node.h>
#include <host/notify.h>
#include <host/paramblock.h>
#include <host/stdmaterials.h>
#include <host/viewport.h>

using namespace Tamrix;

namespace Testing {
namespace {

std::string describe(const SceneChanges& changes) {
    std::string text;
    const auto add = [&](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
    for (const auto& [kind, nodes] : {std::pair{"changed:", &changes.changedNodes},
                                      {"moved:", &changes.movedNodes},
                                      {"material:", &changes.materialNodes}}) {
        std::set<std::string> names;
        for (const INode* node : *nodes) {
            names.insert(kind + MSTR(node->GetName()).ToUTF8());
        }
        std::ranges::for_each(names, add);
    }
    for (const auto& [word, on] : {std::pair{"deleted", !changes.deletedNodes.empty()},
                                   {"full", changes.fullReparse},
                                   {"scene", changes.sceneChanged},
                                   {"camera", changes.cameraChanged},
                                   {"environment", changes.environmentChanged}}) {
        if (on) {
            add(word);
        }
    }
    return text;
}

class Tracking : public TwoBallsTest {
protected:
    /// What one change records, starting from a render that is up to date.
    std::string recordOf(const std::function<void()>& change) {
        restart();
        change();
        return describe(changes());
    }
};

TEST_F(Tracking, EachEditRecordsNoMoreThanItAffects) {
    start(R"(
        other = Freecamera name:"other"; other.target = Targetobject name:"aim"
        inner = Standardmaterial(); multi = Multimaterial(); multi.materialList[2] = inner
        child = Box name:"child" parent:right material:multi
        unused = Standardmaterial(); r.mtlOverride = Standardmaterial()
        tint = Checker(); redMtl.diffuseMap = tint)");
    const std::pair<const char*, const char*> cases[] = {
        {"left.pos = [1,2,3]", "moved:left scene"},
        {"left.pos = [3,2,1]; left.radius = 5", "changed:left moved:left scene"},
        {"right.pos = [1,2,3]", "moved:child moved:right scene"},
        {"left.wirecolor = color 1 2 3", "changed:left scene"},
        {"redMtl.diffuse = color 1 2 3", "material:left"},
        {"tint.color1 = color 1 2 3", "material:left"},
        {"inner.diffuse = color 1 2 3", "material:child"},
        {"r.mtlOverride.diffuse = color 1 2 3", "full"},
        {"unused.diffuse = color 1 2 3", ""},
        {"other.pos = [1,2,3]; other.fov = 20; other.target.pos = [5,5,5]", ""},
        {"select left; left.name = \"left\"", ""},
        {"viewport.setCamera other", "camera"},
        {"sliderTime = 3", "full"},
        {"left.pos = [0,0,0]; delete left", "deleted scene"},
    };
    for (const auto& [change, expected] : cases) {
        EXPECT_EQ(recordOf([&] { script(change); }), expected) << change;
    }
}

TEST_F(Tracking, ClassifiesMessagesByTheirSenderAndPart) {
    start("right.isHidden = true");
    struct Case {
        ReferenceTarget* sender;
        RefMessage message;
        PartID part;
        const char* expected;
    };
    INode* const left = &node(u"left");
    INode* const camera = &node(u"cam");
    const Case cases[] = {
        {left, REFMSG_CHANGE, PART_SELECT | PART_DISPLAY, ""},
        {left, REFMSG_CHANGE, PART_TM | PART_GEOM, "changed:left scene"},
        {left, REFMSG_CHANGE, 0, "changed:left material:left scene"},
        {left, REFMSG_NODE_WSCACHE_UPDATED, 0, ""},
        {left, REFMSG_NODE_WSCACHE_UPDATED, PART_GEOM, "changed:left scene"},
        {&node(u"right"), REFMSG_NODE_WSCACHE_UPDATED, 0, ""},
        {left, RefMsg::GlobalsChanged, 0, "scene environment"},
        {left->GetMtl(), RefMsg::DisplacementChanged, 0, "changed:left"},
        {settings().getPblock(), RefMsg::ReparseScene, 0, "full"},
        {camera, RefMsg::CameraChanged, PART_ALL, "changed:cam camera"},
        {camera, RefMsg::CameraSceneChanged, PART_ALL, "full"},
        {camera, RefMsg::CameraOverridesChanged, PART_ALL, ""},
        {left, RefMsg::CameraChanged, PART_ALL, ""},
        {left, RefMsg::CameraSceneChanged, PART_ALL, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recordOf([&] { c.sender->NotifyDependents(FOREVER, c.part, c.message); }), c.expected)
            << "case " << &c - cases;
    }
}

/// Does nothing, under the class id that it is given.
class InertModifier final : public Modifier {
public:
    explicit InertModifier(const Class_ID id) : id(id) {}

    Class_ID ClassID() override { return id; }
    ChannelMask ChannelsUsed() override { return {}; }
    ChannelMask ChannelsChanged() override { return {}; }
    Class_ID InputType() override { return defObjectClassID; }
    void ModifyObject(TimeValue, ModContext&, ObjectState*, INode*) override {}
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }

private:
    Class_ID id;
};

TEST_F(Tracking, ACacheUpdateCountsOnlyForANewXFormModifierOrANodeThatHasAppeared) {
    start("right.isHidden = true");
    const auto updateCacheAfter = [&](INode& changed, const std::function<void()>& unannounced) {
        return recordOf([&] {
            changed.NotifyDependents(FOREVER, PART_TM, REFMSG_CHANGE);
            {
                const ReferenceManager::IgnoreChangesGuard quietly(references());
                unannounced();
            }
            changed.NotifyDependents(FOREVER, 0, REFMSG_NODE_WSCACHE_UPDATED);
        });
    };
    INode& left = node(u"left");
    const auto adding = [&](const Class_ID id) { return [&, id] { ip->AddModifier(left, *new InertModifier(id)); }; };
    EXPECT_EQ(updateCacheAfter(left, adding({0x7e57, 0})), "moved:left scene");
    EXPECT_EQ(updateCacheAfter(left, adding({0x25215824, 0})), "changed:left moved:left scene");
    EXPECT_EQ(updateCacheAfter(left, adding({0x7e57, 0})), "moved:left scene");
    EXPECT_EQ(updateCacheAfter(node(u"right"), [&] { script("right.isHidden = false"); }),
              "changed:right moved:right scene");
}

TEST_F(Tracking, WhileAFileIsSavedOnlyDeletionsCount) {
    start();
    BroadcastNotification(NOTIFY_FILE_PRE_SAVE);
    script("right.radius = 3; delete left");
    BroadcastNotification(NOTIFY_FILE_POST_SAVE);
    EXPECT_EQ(describe(changes()), "deleted");
    EXPECT_EQ(recordOf([&] { script("right.radius = 4"); }), "changed:right scene");
}

TEST_F(Tracking, TheSelectionCountsOnlyWhenItIsWhatIsRendered) {
    settings().set(Prop::RENDER_SELECTED_MODE, 1);
    start();
    EXPECT_EQ(recordOf([&] { script("select left"); }), "scene");
}

TEST_F(Tracking, RoundingErrorsDoNotMakeANewView) {
    const ViewSnapshot view = takeViewSnapshot();
    const auto isSameAfter = [&](const std::function<void(ViewSnapshot&)>& change) {
        ViewSnapshot changed = view;
        change(changed);
        return sameView(view, changed);
    };
    EXPECT_TRUE(isSameAfter([](ViewSnapshot& v) { v.params.affineTM.SetTrans({0.f, 0.f, -500.02f}); }));
    EXPECT_FALSE(isSameAfter([](ViewSnapshot& v) { v.params.affineTM.SetTrans({0.f, 0.f, -500.1f}); }));
    EXPECT_TRUE(isSameAfter([](ViewSnapshot& v) { v.params.hither = v.params.farRange = 7.f; }));
    EXPECT_FALSE(isSameAfter([](ViewSnapshot& v) { v.params.fov *= 1.001f; }));
    EXPECT_FALSE(isSameAfter([](ViewSnapshot& v) { v.camera = nullptr; }));
    EXPECT_FALSE(isSameAfter([](ViewSnapshot& v) { ++v.blowup.left; }));
    EXPECT_FALSE(isSameAfter([](ViewSnapshot& v) { v.safeFrame = Utils::SafeFrameRect(); }));
}

TEST_F(Tracking, ASubMapOfAnOverrideIsInTheEnvironmentWhileBothSwitchesAreOn) {
    script("r.bg_texmapRefract = Checker map1:(Checker())");
    const Texmap* const inner = settings().getTexmap(RendererParam::BG_TEXMAP_REFRACT)->GetSubTexmap(0);
    for (const bool overridden : {false, true}) {
        for (const bool used : {false, true}) {
            settings().set(Prop::BG_OVERRIDE_REFRACT, overridden);
            settings().set(Prop::BG_TEXMAP_USE_REFRACT, used);
            EXPECT_EQ(isEnvironmentTexmap(inner, settings(), 0), overridden && used);
        }
    }
}

} // namespace
} // namespace Testing
