#include "tests/host/core/gadgets.h"
#include "tests/support/host/editedscene.h"

#include <host/animation.h>
#include <host/bitmap.h>
#include <host/control.h>
#include <host/gamma.h>
#include <host/log.h>
#include <host/scenefile.h>
#include <host/units.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace Testing {
namespace {

using namespace HostStandin;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;
using P = GadgetParam;

class SceneFiles : public HostTest {
protected:
    template <class T>
    static T* shelve(T* object) {
        shelf().ReplaceReference(shelf().NumRefs(), object);
        return object;
    }

    template <class T = Gadget>
    static T& shelved(const int slot) {
        return dynamic_cast<T&>(*shelf().GetReference(slot));
    }

    std::string content() const {
        std::ifstream file(path.ToUTF8(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    const MSTR path = scratchPath(u"scène.max");
    NotificationListener notifications{NOTIFY_FILE_PRE_SAVE, NOTIFY_FILE_POST_SAVE, NOTIFY_FILE_PRE_OPEN,
                                       NOTIFY_FILE_POST_OPEN, NOTIFY_FILE_OPEN_FAILED};
};

TEST_F(SceneFiles, KeepEveryKindOfValueAndWhatIsShared) {
    IParamBlock2& saved = *shelve(new Gadget)->block;
    ReferenceTarget* nodes[] = {nullptr, shelve(new FakeNode)};
    const PBBitmap picture(BitmapInfo(u"C:\\out.exr"));
    saved.SetValue(P::GLOW, 0, AColor(0.1f, 0.2f, 0.3f, 0.4f));
    saved.SetValue(P::TITLE, 0, u"žluťoučký");
    saved.SetValue(P::FILE, 0, u"C:\\lamp.ies");
    saved.SetValue(P::PICTURE, 0, &picture);
    saved.SetValue(P::PART, 0, shelve(new Gadget));
    saved.SetValue(P::SCRATCH, 0, 77);
    saved.Append(P::NODES, 2, nodes);
    saved.GetOwner()->AddAppDataChunk({Class_ID(1, 2), 3, 4, {5}});
    AnimateOn();
    saved.SetValue(P::SIZE, 100, 6.f);
    ip->SetTime(320);
    SetMasterUnitInfo(UNITS_INCHES, 2.f);
    gammaMgr.Enable(FALSE);
    const auto asset = saved.GetAssetUser(P::FILE);

    ASSERT_TRUE(ip->SaveToFile(path));
    ip->FileReset();
    EXPECT_EQ(GetMasterScale(UNITS_MILLIMETERS), 10.0);
    ASSERT_TRUE(ip->LoadFromFile(path));

    const Gadget& gadget = shelved(0);
    const IParamBlock2& loaded = *gadget.block;
    EXPECT_EQ(loaded.GetOwner(), &gadget);
    EXPECT_EQ(loaded.GetFloat(P::SIZE, 50), 4.f);
    EXPECT_EQ(loaded.GetAColor(P::GLOW), AColor(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(MSTR(loaded.GetStr(P::TITLE)), u"žluťoučký");
    EXPECT_EQ(loaded.GetAssetUser(P::FILE), asset);
    EXPECT_EQ(MSTR(loaded.GetBitmap(P::PICTURE)->bi.Name()), u"C:\\out.exr");
    EXPECT_EQ(loaded.GetInt(P::SCRATCH), 0);
    EXPECT_EQ(loaded.GetReferenceTarget(P::NODES, 0, 1), &shelved<FakeNode>(1));
    EXPECT_EQ(gadget.part(), &shelved(2));
    EXPECT_THAT(gadget.GetAppDataChunk(Class_ID(1, 2), 3, 4)->data, ElementsAre(5));
    EXPECT_TRUE(gadget.partWasThereAfterLoad);
    EXPECT_EQ(gadget.loadedVersion, GADGET_VERSION);
    EXPECT_THAT(gadget.events, IsEmpty());

    EXPECT_EQ(ip->GetTime(), 320);
    EXPECT_DOUBLE_EQ(GetMasterScale(UNITS_MILLIMETERS), 50.8);
    EXPECT_FALSE(gammaMgr.IsEnabled());
    EXPECT_EQ(ip->GetCurFileName(), u"scène.max");
    EXPECT_THAT(notifications.take(),
                ElementsAre(NOTIFY_FILE_PRE_SAVE, NOTIFY_FILE_POST_SAVE, NOTIFY_FILE_PRE_OPEN, NOTIFY_FILE_POST_OPEN));
}

TEST_F(SceneFiles, WeakReferencesAreKeptOnlyToWhatIsSavedAnyway) {
    const Made<Hub> outsider;
    Hub* watcher = shelve(new Hub);
    watcher->weak = true;
    watcher->ReplaceReference(0, outsider);
    watcher->ReplaceReference(1, shelve(new Gadget));
    saveScene(path);
    loadScene(ip->GetCurFilePath());
    EXPECT_THAT(shelved<Hub>(0).targets, ElementsAre(nullptr, &shelved(1)));
}

TEST_F(SceneFiles, AnOlderBlockLoadsWithItsVersionAndObsoleteValues) {
    const Made<Gadget> old;
    old->block->SetValue(P::OLD_RADIUS, 0, 3.f);
    old->block->SetValue(P::SIDES, 0, 9);
    old->block->SetValue(P::PART, 0, new Gadget);
    saveAsVersion(*old->block, 2, {P::SIDES, P::PART});
    EXPECT_EQ(old->block->GetInterface(IPARAMBLOCK2POSTLOADINFO_ID), nullptr);

    const Made<Gadget> loaded(*static_cast<Gadget*>(loadObjects(saveObjects({old})).at(0)));
    EXPECT_EQ(loaded->loadedVersion, 2U);
    EXPECT_EQ(loaded->block->GetFloat(P::OLD_RADIUS), 3.f);
    EXPECT_EQ(loaded->block->GetInt(P::SIDES), 4);
    EXPECT_EQ(loaded->block->FindRef(nullptr), 0) << "the unknown parameter's target is let go";
}

TEST_F(SceneFiles, EveryCutAndEveryChangedByteIsRefused) {
    const Made<Gadget> gadget;
    const std::vector<BYTE> good = saveObjects({gadget});
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::vector<BYTE> changed = good;
        changed[i] ^= 0x10;
        EXPECT_THROW(loadObjects(changed), HostError) << i;
        EXPECT_THROW(loadObjects(std::vector(good.begin(), good.begin() + i)), HostError) << i;
    }
}

TEST_F(SceneFiles, AFileThatCannotBeUsedLeavesTheSceneAlone) {
    const Watch kept(shelve(new Gadget));
    EXPECT_FALSE(ip->LoadFromFile(path));
    EXPECT_THAT(takeLog().at(0).text.ToUTF8(), HasSubstr("scène.max\". No such file"));

    saveScene(path);
    ClassDesc* gadgetClass = ClassDirectory::GetInstance().FindClass(u"gadget");
    ClassDirectory::GetInstance().RemoveClass(gadgetClass);
    EXPECT_THAT([&] { loadScene(path); }, ThrowsMessage<HostError>(HasSubstr("class \"Gadget\"")));
    ClassDirectory::GetInstance().AddClass(gadgetClass);

    std::filesystem::resize_file(path.ToUTF8(), content().size() - 1);
    EXPECT_THAT([&] { loadScene(path); }, ThrowsMessage<HostError>(HasSubstr("damaged")));
    EXPECT_TRUE(kept.alive());
    EXPECT_THAT(notifications.take(), ElementsAre(NOTIFY_FILE_PRE_SAVE, NOTIFY_FILE_POST_SAVE));
}

TEST_F(SceneFiles, AnObjectThatFailsToLoadLeavesTheSceneAsItWas) {
    shelve(new Gadget);
    shelve(new Hub)->failsToLoad = true;
    saveScene(path);
    notifications.take();
    EXPECT_THAT([&] { loadScene(path); }, ThrowsMessage<HostError>(HasSubstr("\"Hub\" failed to load")));
    EXPECT_EQ(shelf().NumRefs(), 2);
    EXPECT_EQ(ip->GetCurFilePath(), path);
    EXPECT_THAT(notifications.take(), ElementsAre(NOTIFY_FILE_PRE_OPEN, NOTIFY_FILE_OPEN_FAILED));
}

TEST_F(SceneFiles, AFailedSaveKeepsTheOldFile) {
    saveScene(path);
    const std::string before = content();
    const std::filesystem::path folder = std::filesystem::path(path.ToUTF8()).parent_path();
    std::filesystem::create_directory(folder / "taken");
    notifications.take();

    EXPECT_FALSE(ip->SaveToFile(MSTR::FromUTF8((folder / "taken").native())));
    shelve(new Hub)->failsToSave = true;
    EXPECT_FALSE(ip->SaveToFile(path));
    EXPECT_EQ(content(), before);
    EXPECT_EQ(ip->GetCurFilePath(), path);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << "nothing is left lying about";
    EXPECT_THAT(notifications.take(),
                ElementsAre(NOTIFY_FILE_PRE_SAVE, NOTIFY_FILE_POST_SAVE, NOTIFY_FILE_PRE_SAVE, NOTIFY_FILE_POST_SAVE));
}

TEST_F(SceneFiles, AssetsAreFoundAsGivenThenBesideTheSceneThenAlongTheSearchPaths) {
    using namespace MaxSDK::AssetManagement;
    const auto resolved = [](const MCHAR* name, const AssetType type = kBitmapAsset) {
        return IAssetManager::GetInstance()->GetAsset(name, type).GetFullFilePath();
    };
    const auto addFile = [](const MSTR& folder) {
        std::ofstream((folder + u"wood.png").ToUTF8()).put('x');
        return folder + u"wood.png";
    };
    const MSTR library = scratchPath(u""), project = scratchPath(u""), elsewhere = addFile(scratchPath(u""));
    const MSTR inLibrary = addFile(library);
    EXPECT_EQ(resolved(u"D:\\gone\\wood.png"), u"");

    IPathConfigMgr::GetPathConfigMgr()->AddSessionAssetDir(library, kBitmapAsset);
    EXPECT_EQ(resolved(u"D:\\gone\\wood.png"), inLibrary);
    EXPECT_EQ(resolved(u"wood.png", kPhotometricAsset), u"");

    saveScene(project + u"scene.max");
    addFile(project);
    EXPECT_THAT(resolved(u"wood.png").ToUTF8(), testing::StartsWith(project.ToUTF8().substr(0, project.Length() - 1)));
    EXPECT_EQ(resolved(elsewhere), elsewhere);
    EXPECT_EQ(AssetUser().GetIdAsString(), u"{00000000-0000-0000-0000-000000000000}");

    // Those files hold no picture, so they cannot serve as one; as another kind of asset they can.
    takeLog();
    MSTR path;
    EXPECT_FALSE(IAssetManager::GetInstance()->GetAsset(elsewhere, kBitmapAsset).GetFullFilePath(path));
    EXPECT_EQ(path, elsewhere);
    const std::vector<HostStandin::LogRecord> log = takeLog();
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log[0].type, SYSLOG_ERROR);
    EXPECT_THAT(log[0].text.ToUTF8(), testing::StartsWith(elsewhere.ToUTF8() + " cannot be read: "));
    EXPECT_TRUE(IAssetManager::GetInstance()->GetAsset(elsewhere, kPhotometricAsset).GetFullFilePath(path));
}

TEST_F(SceneFiles, AnEditedFileWithAValidChecksumIsRefusedForItsFirstFaultAndTheSceneIsKept) {
    Gadget& gadget = *shelve(new Gadget);
    shelve(new Gadget);
    FakeNode& node = *shelve(new FakeNode);
    node.ReplaceReference(3, NewDefaultFloatController());
    gadget.block->SetValue(P::NODE, 0, &node);
    gadget.block->SetValue(P::PART, 0, shelve(new Hub));
    gadget.block->SetValue(P::GLOW, 0, AColor(0.125f, 0.25f, 0.375f, 0.4375f));
    AnimateOn();
    gadget.block->SetValue(P::SIZE, 100, 7.75f);
    AnimateOff();
    saveScene(path);
    const std::string bytes = content();
    const EditedScene saved(std::vector<BYTE>(bytes.begin(), bytes.end()));
    const int first = saved.numberOf(u"Gadget"), second = saved.numberOf(u"Gadget", 1);
    const int block = saved.reference(first, 0);
    const int fakeNode = saved.numberOf(u"FakeNode"), hub = saved.numberOf(u"Hub");
    const int controller = saved.reference(block, [&] {
        for (int slot = 0;; ++slot) {
            if (saved.reference(block, slot) >= 0 && saved.reference(block, slot) != fakeNode &&
                saved.reference(block, slot) != hub) {
                return slot;
            }
        }
    }());
    const auto slotOf = [&](const int maker, const int target) {
        for (int slot = 0;; ++slot) {
            if (saved.reference(maker, slot) == target) {
                return slot;
            }
        }
    };

    struct Damage {
        const char* fault;
        std::function<void(EditedScene&)> edit;
    };
    const Damage damages[] = {
        {"reference 0 of an object of the class \"Gadget\" holds a \"FakeNode\" where it takes its parameter block",
         [&](EditedScene& file) { file.setReference(first, 0, fakeNode); }},
        {"\"Gadget\" lacks its parameter block \"GadgetPb\"",
         [&](EditedScene& file) { file.setReference(first, 0, -1); }},
        {"an object of the class \"FakeNode\" holds the parameter block \"GadgetPb\" of another class",
         [&](EditedScene& file) { file.setReference(fakeNode, 3, block); }},
        {"the parameter block \"GadgetPb\" has two owners",
         [&](EditedScene& file) { file.setReference(second, 0, block); }},
        {"of the class \"ParamBlock2\" holds a \"Hub\" where it takes a node",
         [&](EditedScene& file) { file.setReference(block, slotOf(block, fakeNode), hub); }},
        {"of the class \"ParamBlock2\" holds a \"Gadget\" where it takes a float controller",
         [&](EditedScene& file) { file.setReference(block, slotOf(block, controller), second); }},
        {"the parameter \"glow\" of the block \"GadgetPb\" is not a finite number",
         [&](EditedScene& file) { file.replaceFloat(0.375f, std::numeric_limits<float>::quiet_NaN()); }},
        {"the parameter \"glow\" of the block \"GadgetPb\" is not a finite number",
         [&](EditedScene& file) { file.replaceFloat(0.4375f, -std::numeric_limits<float>::infinity()); }},
        {"\"Linear Float\" failed to load itself: it holds a value that is not a finite number",
         [&](EditedScene& file) { file.replaceFloat(7.75f, std::numeric_limits<float>::infinity()); }},
    };
    const Watch kept(&gadget);
    for (const Damage& damage : damages) {
        EditedScene file = saved;
        damage.edit(file);
        const std::vector<BYTE> bytes = file.withChecksum();
        std::ofstream(path.ToUTF8(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        EXPECT_FALSE(ip->LoadFromFile(path)) << damage.fault;
        const std::vector<LogRecord> log = takeLog();
        ASSERT_FALSE(log.empty()) << damage.fault;
        EXPECT_THAT(log.back().text.ToUTF8(), HasSubstr(damage.fault));
        EXPECT_TRUE(kept.alive()) << damage.fault;
        EXPECT_EQ(ip->GetCurFilePath(), path);
    }
    EXPECT_THAT(notifications.take(), Each(testing::AnyOf(NOTIFY_FILE_PRE_SAVE, NOTIFY_FILE_POST_SAVE,
                                                          NOTIFY_FILE_PRE_OPEN, NOTIFY_FILE_OPEN_FAILED)));
}

TEST_F(SceneFiles, ANonFiniteValueOfTheScenesOwnObjectsIsRefusedForWhatItIsAndTheSceneIsKept) {
    ip->SetBackGround(0, Point3(0.3125f, 0.5625f, 0.6875f));
    SetMasterUnitInfo(UNITS_INCHES, 3.140625f);
    gammaMgr.SetFileInGamma(2.0625f);
    saveScene(path);
    const std::string bytes = content();
    Gadget& gadget = *shelve(new Gadget);
    const Watch kept(&gadget);

    const std::pair<float, const char*> damages[] = {
        {3.140625f, "the scene's \"units\" holds a scale of the system unit that is not a finite number above 0."},
        {2.0625f, "the scene's \"settings\" holds a gamma that is not a finite number."},
        {0.5625f, "\"Linear Point3\" failed to load itself: it holds a value that is not a finite number."},
    };
    for (const auto& [value, fault] : damages) {
        for (const float damage : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
            EditedScene file(std::vector<BYTE>(bytes.begin(), bytes.end()));
            file.replaceFloat(value, damage);
            const std::vector<BYTE> edited = file.withChecksum();
            std::ofstream(path.ToUTF8(), std::ios::binary)
                .write(reinterpret_cast<const char*>(edited.data()), std::streamsize(edited.size()));
            takeLog();
            EXPECT_FALSE(ip->LoadFromFile(path)) << fault;
            const std::vector<LogRecord> log = takeLog();
            ASSERT_FALSE(log.empty()) << fault;
            EXPECT_THAT(log.back().text.ToUTF8(), HasSubstr(fault));
            EXPECT_TRUE(kept.alive()) << fault;
            Interval valid = FOREVER;
            EXPECT_EQ(ip->GetBackGround(0, valid), Point3(0.3125f, 0.5625f, 0.6875f)) << fault;
            EXPECT_EQ(GetMasterScale(UNITS_INCHES), 3.140625) << fault;
            EXPECT_EQ(gammaMgr.GetFileInGamma(), 2.0625f) << fault;
        }
    }
}

} // namespace
} // namespace Testing
