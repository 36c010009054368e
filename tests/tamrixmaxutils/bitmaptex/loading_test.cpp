#include "tests/support/gui/pump.h"
#include "tests/tamrixmaxutils/bitmaptex/bitmaptest.h"

#include <engine/framebuffer.h>
#include <engine/statistics.h>
#include <host/scenefile.h>

#include <filesystem>
#include <thread>

using namespace Tamrix;
using testing::HasSubstr;
using testing::StartsWith;

namespace Testing {
namespace {

class BitmapLoading : public BitmapTest {
protected:
    void repaintFile(const Rgb& color) const {
        writeTarga(path, 2, 2, [&](int, int) { return color; });
    }
};

TEST_F(BitmapLoading, AFailureGivesItsStatusAndBlackUntilAReloadSucceeds) {
    EXPECT_THAT(status(), StartsWith("Loaded: four.tga\r\n"));
    EXPECT_THAT(status(), testing::EndsWith("Resolution: 64 * 32"));
    EXPECT_THAT(map().GetFullName().ToUTF8(), HasSubstr(" ( four.tga )"));

    const auto expectFailure = [this](const std::string& text) {
        map().requestReload();
        EXPECT_THAT(status(), StartsWith(text));
        EXPECT_EQ(colorOf(map()), Rgb::BLACK);
        EXPECT_EQ(map().getImageGamma(), 0.f);
    };
    std::filesystem::resize_file(path, 100);
    expectFailure("Could not load texture file: " + path + "\r\nReason: ");
    std::filesystem::remove(path);
    expectFailure("No such file!");

    repaintFile(TOP_RIGHT);
    EXPECT_EQ(status(), "No such file!");
    map().requestReload();
    EXPECT_TRUE(isNear(colorOf(map()), TOP_RIGHT, 1e-3f));

    for (const MCHAR* const none : {u"", u"{00000000-0000-0000-0000-000000000000}"}) {
        map().setFilename(none);
        expectFailure("No file selected");
    }
}

TEST_F(BitmapLoading, MapsShareOneImageAndOnlyAReloadReadsItAgain) {
    const SharedPtr<IImageTexture> first = updated(map()).getImage();
    auto& clone = static_cast<BitmapTex&>(*CloneRefHierarchy(&map()));
    auto& other = *static_cast<BitmapTex*>(ip->CreateInstance(TEXMAP_CLASS_ID, BITMAP_TEX_CLASS_ID));
    const TargetLock keptClone(&clone), keptOther(&other);
    other.setFilename(map().getFilePath(0));
    EXPECT_EQ(clone.getImage().get(), first.get());
    EXPECT_EQ(other.getImage().get(), first.get());

    repaintFile(BOTTOM_LEFT);
    script("b.uvwScale = [1,1,2]; b.interpolation = 1; b.gamma = 2");
    EXPECT_NEAR(colorOf(map()).r, sqr(TOP_LEFT.r), 1e-3f);
    EXPECT_EQ(map().getImage().get(), first.get());

    map().requestReload();
    EXPECT_NE(updated(map()).getImage().get(), first.get());
    EXPECT_TRUE(isNear(colorOf(clone), BOTTOM_LEFT, 1e-3f));
    EXPECT_EQ(clone.getImage().get(), map().getImage().get());
}

TEST_F(BitmapLoading, ARunningRenderKeepsItsImageThroughAReload) {
    const Picture before = render("r.bg_source = 0; b.enviroMapping = 1");
    EXPECT_TRUE(map().getImage()) << "the scene's map keeps the image for the next render";
    settings().set(Prop::PASS_LIMIT, 0);
    core().beginRender();
    std::thread engine([this] { core().render(); });
    const auto passes = [this] { return core().getStatistics().getCounter(StatCounter::PASSES); };
    EXPECT_TRUE(pumpUntil([&] { return core().isRendering() && passes() > 0; }));

    repaintFile(BOTTOM_LEFT);
    map().requestReload();
    updated(map());
    const auto passesAtReload = passes();
    EXPECT_TRUE(pumpUntil([&] { return passes() > 2 * passesAtReload + 2; }));
    core().abort();
    engine.join();
    core().endRender();
    EXPECT_TRUE(isNear(getChannel(BEAUTY_CHANNEL).at(8, 24), before.at(8, 24), 0.01f));

    EXPECT_TRUE(isNear(render("r.main_passLimit = 1").at(8, 24), BOTTOM_LEFT, 0.01f));
    EXPECT_THAT(reports(), testing::IsEmpty());
}

TEST_F(BitmapLoading, DependentParametersFollowEachOther) {
    script("b.clippingWidth = 0.5; b.clippingU = 0.8; b.clippingV = 0.8; b.clippingHeight = 0.5");
    EXPECT_NEAR(block().GetFloat(Param::CLIPPING_WIDTH), 0.2f, 1e-6f);
    EXPECT_EQ(block().GetFloat(Param::CLIPPING_V), 0.5f);

    script("b.uvwOffset = [0.25,3,0]");
    EXPECT_FLOAT_EQ(block().GetFloat(Param::U_ANGLE), PI / 2.f);
    script("b.uAngle = 180");
    EXPECT_FLOAT_EQ(block().GetPoint3(Param::UVW_OFFSET).x, 0.5f);

    auto& uvGen = static_cast<StdUVGen&>(*map().GetTheUVGen());
    script("b.uvwScale = [4,0,0]; b.tilingU = 2; b.uvwChannel = 7");
    undoably([this] { block().SetValue(Param::REAL_WORLD_SCALE, 0, TRUE); });
    EXPECT_EQ(block().GetPoint3(Param::UVW_SCALE), Point3(0.25f, 0.f, 0.f));
    EXPECT_EQ(uvGen.GetUScl(0), 4.f);
    EXPECT_EQ(uvGen.GetVScl(0), 0.f);
    EXPECT_EQ(uvGen.GetVOffs(0), 3.f);
    EXPECT_EQ(map().GetTextureTiling(), U_MIRROR | V_WRAP);
    EXPECT_EQ(map().GetMapChannel(), 7);
    theHold.Undo();
    EXPECT_EQ(block().GetPoint3(Param::UVW_SCALE), Point3(4.f, 0.f, 0.f));
}

TEST_F(BitmapLoading, OldVersionsAreConverted) {
    script("b.output.rgb_level = 0.5; b.uvwOffset = [0.25,0,0]");
    block().SetValue(Param::REMOVED_PARAM, 0, Point3(0.f, 0.f, 1.f));
    const std::tuple<DWORD, float, float> cases[] = {
        {47345, 1.f, 1.f}, {47346, 0.5f, 1.f}, {47347, 0.5f, 1.f}, {47348, 0.5f, 0.f}, {47449, 1.f, 1.f}};
    for (const auto& [version, level, angle] : cases) {
        SCOPED_TRACE(version);
        HostStandin::saveAsVersion(block(), version);
        auto& loaded = static_cast<BitmapTex&>(*HostStandin::loadObjects(HostStandin::saveObjects({&map()})).at(0));
        const TargetLock kept(&loaded);
        EXPECT_EQ(loaded.getTextureOutput()->GetRGBAmt(0), level);
        EXPECT_EQ(static_cast<StdUVGen*>(loaded.GetTheUVGen())->GetWAng(0), angle);
        EXPECT_EQ(loaded.GetParamBlock(0)->GetFloat(Param::U_ANGLE), 0.f);
        EXPECT_EQ(loaded.GetParamBlock(0)->GetPoint3(Param::UVW_OFFSET).x, 0.25f);
    }
}

TEST_F(BitmapLoading, AssetTrackingSeesTheFileAndCanReplaceIt) {
    using namespace MaxSDK::AssetManagement;
    struct Tracker : IEnumAuxAssetsCallback {
        int seen = 0;
        void RecordAsset(const AssetUser&) override { ++seen; }
        void DeclareAsset(IAssetAccessor& accessor) override {
            ++seen;
            accessor.SetAsset(IAssetManager::GetInstance()->GetAsset(u"moved.png", accessor.GetAssetType()));
        }
        void DeclareGroup(IAssetAccessor&) override { ADD_FAILURE(); }
        void EndGroup() override {}
    };
    const auto count = [this](const DWORD flags) {
        Tracker tracker;
        map().EnumAuxFiles(tracker, flags);
        return tracker.seen;
    };
    EXPECT_EQ(count(FILE_ENUM_RENDER), 1);
    EXPECT_EQ(count(FILE_ENUM_VP), 0);
    EXPECT_EQ(count(FILE_ENUM_RENDER | FILE_ENUM_MISSING_ONLY), 0);
    EXPECT_EQ(count(FILE_ENUM_RENDER | FILE_ENUM_ACCESSOR_INTERFACE), 1);
    EXPECT_EQ(status(), "No such file!");
    EXPECT_EQ(count(FILE_ENUM_RENDER | FILE_ENUM_MISSING_ONLY), 1);
    map().setFilename(u"");
    EXPECT_EQ(count(FILE_ENUM_RENDER | FILE_ENUM_ACCESSOR_INTERFACE), 0);
}

} // namespace
} // namespace Testing
