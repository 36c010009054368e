// How the objects of a render are held, readied and let go of.

#include "tamrixlib/io/wholefile.h"
#include "tamrixmax/interactive/referencemanager.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tests/support/interactive/interactivetest.h"

#include <engine/drslave.h>
#include <host/bitmapfiles.h>
#include <host/lifecycle.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/stdmaterials.h>
#include <windows/environment.h>

#include <functional>

using namespace Tamrix;
using namespace MaxSDK::AssetManagement;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

/// Counts what the walks do to it.
class ProbeMap final : public Texmap {
public:
    int begins = 0;
    int ends = 0;
    int loads = 0;
    int updates = 0;
    /// What the render's end does besides.
    std::function<void()> atEnd;

    int RenderBegin(TimeValue, ULONG) override { return ++begins; }
    int RenderEnd(TimeValue) override {
        if (atEnd) {
            atEnd();
        }
        return ++ends;
    }
    int LoadMapFiles(TimeValue) override { return ++loads; }
    void Update(TimeValue, Interval&) override { ++updates; }

    Class_ID ClassID() override { return {0x7e57, 0x111}; }
    Interval Validity(TimeValue) override { return FOREVER; }
    void Reset() override {}
    AColor EvalColor(ShadeContext&) override { return {}; }
    Point3 EvalNormalPerturb(ShadeContext&) override { return {}; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
};

class References : public InteractiveTest {
protected:
    struct Release {
        void operator()(ReferenceManager* manager) const { manager->release(); }
    };
    using Manager = std::unique_ptr<ReferenceManager, Release>;

    /// That of a render which is not interactive.
    Manager makeManager(const bool preview = false) {
        params.renderer = &renderer();
        params.settings = &renderer().getSettings();
        params.inMtlEdit = preview;
        return Manager(new ReferenceManager(params, nullptr));
    }

    static MSTR saveImage(const MCHAR* name, const bool withAlpha) {
        BitmapInfo info;
        info.SetType(BMM_FLOAT_RGBA_32);
        info.SetWidth(2);
        info.SetHeight(2);
        info.SetFlags(withAlpha ? MAP_HAS_ALPHA : 0);
        const OwnedBitmap bitmap(TheManager->Create(&info));
        const MSTR path = scratchPath(name);
        EXPECT_TRUE(HostStandin::saveImage(*bitmap, HostStandin::pictureFile(path)));
        return path;
    }

    BitmapTex& newBitmapMap(const MSTR& file) {
        BitmapTex* const map = NewDefaultBitmapTex();
        map->SetMapName(file);
        map->SetAlphaSource(ALPHA_FILE);
        maps.emplace_back(map);
        return *map;
    }

    RenderParams params;
    std::vector<TargetLock> maps;
};

TEST_F(References, ASharedObjectIsReadiedAndEndedOnceAndNotKeptAlive) {
    script(R"(m = Standardmaterial(); Box name:"a" material:m; Box name:"b" material:m)");
    auto* const probe = new ProbeMap;
    node(u"a").GetMtl()->SetSubTexmap(1, probe);

    Manager manager = makeManager();
    manager->addReference(ip->GetRootNode());
    manager->addReference(&node(u"a"));
    EXPECT_THAT(manager->getReferences(), ElementsAre(&renderer(), settings().getPblock(), nullptr, ip->GetRootNode(),
                                                      &node(u"a"), node(u"a").GetMtl(), &node(u"b")));
    EXPECT_EQ(std::tuple(probe->begins, probe->loads, probe->ends), std::tuple(1, 1, 0));
    EXPECT_GT(probe->updates, 0);
    EXPECT_FALSE(node(u"a").HasRealDependents());

    manager->resetChanges();
    script("(getNodeByName \"a\").pos = [1,2,3]");
    EXPECT_FALSE(manager->getChanges().needsRestart()) << "only an interactive render listens";

    manager.reset();
    EXPECT_EQ(probe->ends, 1);
    EXPECT_FALSE(node(u"a").HasDependents());
}

TEST_F(References, WhatAnObjectDeletesAtTheRenderEndIsPassedOverAndTheRestAreEnded) {
    // More nodes after the first than the release looks ahead, so that the deleted ones are among those it saw coming.
    constexpr int BOXES = 40;
    constexpr int DELETED = 20;
    script(R"(Box name:"a" material:(Standardmaterial()); for i = 1 to 40 do Box();
              Box name:"z" material:(Standardmaterial()))");
    ASSERT_EQ(ip->GetRootNode()->NumberOfChildren(), BOXES + 2);
    std::vector<INode*> doomed;
    for (int i = 1; i <= DELETED; ++i) {
        doomed.push_back(ip->GetRootNode()->GetChildNode(i));
    }
    auto* const first = new ProbeMap;
    auto* const last = new ProbeMap;
    node(u"a").GetMtl()->SetSubTexmap(1, first);
    node(u"z").GetMtl()->SetSubTexmap(1, last);
    first->atEnd = [&] {
        for (INode* const box : std::exchange(doomed, {})) {
            ip->DeleteNode(box);
        }
    };

    Manager manager = makeManager();
    manager->addReference(ip->GetRootNode());
    manager.reset();
    EXPECT_EQ(std::pair(first->ends, last->ends), std::pair(1, 1));
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), BOXES + 2 - DELETED);
}

/// Nodes are answered without a cast; the answers are those of a cast for every class, whatever was asked before.
TEST_F(References, NodesAreToldFromOtherObjectsAsByACast) {
    script(R"(Box name:"a" material:(Standardmaterial()))");
    ReferenceTarget* const objects[] = {&node(u"a"), node(u"a").GetMtl(),    ip->GetRootNode(),
                                        &renderer(), settings().getPblock(), nullptr};
    FinalCastCache<INode> asNode;
    for (int round = 0; round < 2; ++round) {
        for (ReferenceTarget* const object : objects) {
            EXPECT_EQ(asNode(object), dynamic_cast<INode*>(object)) << round;
        }
    }
}

TEST_F(References, TheSlotFreedLastIsUsedFirst) {
    start(R"(a = Box name:"a"; b = Box name:"b"; Box name:"c")");
    edit(R"(delete a; delete b; Box name:"d")");
    EXPECT_THAT(references().getReferences(), ElementsAre(&renderer(), settings().getPblock(), nullptr,
                                                          ip->GetRootNode(), nullptr, &node(u"d"), &node(u"c")));
}

TEST_F(References, APreviewReadiesMapsWithoutHoldingThemAndLeavesXRefScenesOut) {
    INode* const xref = ip->GetRootNode()->AddNewXRefFile(u"other.max");
    for (const bool preview : {false, true}) {
        auto* const probe = new ProbeMap;
        const TargetLock keep(probe);
        const Manager manager = makeManager(preview);
        manager->addReference(ip->GetRootNode());
        manager->addReference(probe);
        EXPECT_EQ(manager->isReferenced(xref), !preview);
        EXPECT_EQ(manager->isReferenced(probe), !preview);
        EXPECT_EQ(std::tuple(probe->begins, probe->loads, probe->updates), std::tuple(1, 1, 1));
    }
}

TEST_F(References, OnlyAnImageKnownToLackAlphaIsMadeOpaqueAndAMissingOneIsListedOnce) {
    BitmapTex& opaque = newBitmapMap(saveImage(u"opaque.jpg", false));
    BitmapTex& transparent = newBitmapMap(saveImage(u"transparent.exr", true));
    BitmapTex& missing = newBitmapMap(u"nowhere.png");
    const Manager manager = makeManager();
    manager->beginWalk(0);
    for (BitmapTex* map : {&opaque, &transparent, &missing, &newBitmapMap(u"nowhere.png"), &newBitmapMap(u"")}) {
        manager->addReference(map);
    }
    EXPECT_EQ(opaque.GetAlphaSource(), ALPHA_NONE);
    EXPECT_EQ(transparent.GetAlphaSource(), ALPHA_FILE);
    EXPECT_EQ(missing.GetAlphaSource(), ALPHA_FILE);
    EXPECT_THAT(manager->getMissingAssets(), ElementsAre(testing::Key(u"nowhere.png")));
    manager->resetChanges();
    EXPECT_THAT(manager->getMissingAssets(), IsEmpty());
}

/// Has one file to give.
struct Master final : Abstract::DrMaster {
    String file;
    std::vector<std::pair<String, String>> requests;

    int getFrame() const override { return 7; }
    void log(const String&) override {}
    Io::Path download(const String& fileName, const String& assetId) override {
        requests.emplace_back(fileName, assetId);
        return Io::Path(file);
    }
};

class Slave : public References {
protected:
    Slave() {
        HostStandin::setNetServer(true);
        SetEnvironmentVariableW(u"TamrixDrSlave", u" SlaveMode ");
        master->file = saveImage(u"copy.png", true).data();
        DrSlave::get().connect(master);
    }
    ~Slave() override {
        DrSlave::get().connect(nullptr);
        SetEnvironmentVariableW(u"TamrixDrSlave", nullptr);
        HostStandin::setNetServer(false);
    }

    const SharedPtr<Master> master = makeShared<Master>();
};

TEST_F(Slave, FetchesWhatIsMissingAndThenCompletesTheMaps) {
    BitmapTex& missing = newBitmapMap(u"onmaster.png");
    auto* const probe = new ProbeMap;
    maps.emplace_back(probe);
    const Manager manager = makeManager();
    manager->addReference(&missing);
    manager->addReference(&newBitmapMap(saveImage(u"here.png", true)));
    manager->addReference(probe);

    ASSERT_EQ(master->requests.size(), 1u);
    EXPECT_EQ(master->requests[0].first, u"onmaster.png");
    EXPECT_THAT(master->requests[0].second.toStdString(), testing::MatchesRegex("[0-9a-f-]{36}"));
    EXPECT_EQ(Io::Path(String(missing.GetMapName())), Io::Path(master->file));
    EXPECT_EQ(std::tuple(probe->loads, probe->updates), std::tuple(1, 0));

    manager->fetchAssets();
    EXPECT_EQ(std::tuple(probe->loads, probe->updates), std::tuple(2, 1));
    EXPECT_NE(missing.GetParamBlock(0)->GetBitmap(BMTEX_BITMAP), nullptr);
    EXPECT_EQ(DrSlave::get().getState(), DrSlaveState::IDLE);
}

TEST_F(Slave, FetchesAnImageListAsOneAssetAndNoStatisticsThatItHas) {
    struct Accessor final : IAssetAccessor {
        AssetUser asset;

        Accessor(const MSTR& name, const AssetType type) : asset(IAssetManager::GetInstance()->GetAsset(name, type)) {}
        AssetUser GetAsset() const override { return asset; }
        bool SetAsset(const AssetUser& other) override { return (asset = other, true); }
        AssetType GetAssetType() const override { return asset.GetType(); }
    };
    const Io::Path statistics{String(scratchPath(u"smoke_0007.stat").data())};
    Io::writeBinaryFile(statistics, {});

    BeginEnum walker;
    Accessor list(u"frames.IFL", kBitmapAsset), sequence(u"frames.png", kBitmapAsset);
    walker.DeclareGroup(list);
    walker.DeclareGroup(sequence);
    for (const char16_t* name : {u"smoke_.stat", u"fire_.stat"}) {
        Accessor cache((statistics.parentDirectory() / name).nativeStr().cStr(), kAnimationAsset);
        walker.DeclareAsset(cache);
    }
    ASSERT_EQ(master->requests.size(), 2u);
    EXPECT_EQ(master->requests[0].first, u"frames.IFL");
    EXPECT_TRUE(master->requests[1].first.endsWith(u"fire_.stat"));
}

} // namespace
} // namespace Testing
