#include "tests/support/host/rollouts.h"
#include "tests/tamrixmaxutils/bitmaptex/bitmaptest.h"

#include <host/bitmapdisplay.h>
#include <windows/desktoprecords.h>

#include <filesystem>

using namespace Tamrix;
using testing::ElementsAre;
using testing::HasSubstr;

namespace Testing {
namespace {

class BitmapRollout : public BitmapTest {
protected:
    ~BitmapRollout() override { ip->SetQuietMode(wasQuiet); }

    MSTR filename() const { return block().GetStr(Param::FILENAME); }

    const BOOL wasQuiet = ip->SetQuietMode(FALSE);
    WindowsStandin::ScriptedUser user;
    const Rollouts ui{map()};
};

TEST_F(BitmapRollout, ControlsFollowTheProjectionAndTheScale) {
    EXPECT_THAT(ui.titles(), ElementsAre(u"Tamrix Bitmap", u"Output"));
    EXPECT_FALSE(ui.param(Param::DOME_ORIGIN, 2).isEnabled());
    ui.param(Param::ENVIRO_MAPPING).choose(u"Dome");
    EXPECT_TRUE(ui.param(Param::DOME_ORIGIN, 2).isEnabled());
    EXPECT_THAT(ui.param(Param::DOME_RADIUS).tooltip().ToUTF8(), HasSubstr("size of the virtual dome"));

    ui.param(Param::U_ANGLE).type(u"90");
    EXPECT_FLOAT_EQ(block().GetPoint3(Param::UVW_OFFSET).x, 0.25f);
    EXPECT_TRUE(ui.control(u"Tiling:").isVisible());
    ui.param(Param::REAL_WORLD_SCALE).click();
    EXPECT_TRUE(ui.control(u"Size:").isVisible());

    // The output that a reset puts in is the one that the second rollout edits.
    map().Reset();
    IParamBlock2& output = *map().getTextureOutput()->GetParamBlock(0);
    ui.param(output, FindParamByName(*map().getTextureOutput(), u"rgb_level").def->ID).type(u"3");
    EXPECT_EQ(map().getTextureOutput()->GetRGBAmt(0), 3.f);
}

TEST_F(BitmapRollout, TheStatusTellsOfEachWayToChooseAFile) {
    const MSTR file = filename();
    ui.param(Param::FILENAME).type(u"nowhere.png");
    const RolloutControl statusBox = ui.control(u"No such file!");

    user.willPickFiles({file.data()});
    ui.control(u"Load map").click();
    EXPECT_THAT(statusBox.text().ToUTF8(), HasSubstr("Loaded: four.tga"));
    EXPECT_EQ(block().GetFloat(Param::GAMMA), 1.f);

    std::filesystem::rename(path, path + ".away");
    ui.control(u"Reload").click();
    EXPECT_EQ(statusBox.text(), u"No such file!");
    std::filesystem::rename(path + ".away", path);
    ui.control(u"Reload").click();
    EXPECT_THAT(statusBox.text().ToUTF8(), HasSubstr("Resolution: 64 * 32"));

    user.willChoose(u"Reveal location in Explorer");
    ui.control(u"Load map").rightClick();
    EXPECT_THAT(WindowsStandin::takeShellRecords(),
                ElementsAre(testing::Field(&WindowsStandin::ShellRecord::verb, u"select")));

    EXPECT_TRUE(WindowsStandin::dropFiles(ui.page(u"Tamrix Bitmap"), {u"first.png", u"second.png"}));
    EXPECT_EQ(filename(), u"first.png");
}

TEST_F(BitmapRollout, OnlyANewMapAsksForItsFileAndOnlyOnce) {
    auto* const fresh = static_cast<Texmap*>(ip->CreateInstance(TEXMAP_CLASS_ID, BITMAP_TEX_CLASS_ID));
    const TargetLock kept(fresh);
    for (Texmap* const asked : {static_cast<Texmap*>(&map()), fresh, fresh}) {
        EXPECT_TRUE(asked->SupportTexDisplay());
    }
    EXPECT_EQ(user.fileDialogs().size(), 1u);
}

TEST_F(BitmapRollout, TheViewersFrameSetsTheClipping) {
    ui.control(u"View Image").click();
    ASSERT_EQ(HostStandin::displayedBitmaps().size(), 1u);
    const HostStandin::DisplayRecord& viewer = *HostStandin::displayOf(*HostStandin::displayedBitmaps().front());
    EXPECT_EQ(viewer.title, u"Crop/Place");
    viewer.crop->SetValues(0.75f, 0.25f, 0.5f, 0.5f, TRUE);
    EXPECT_EQ(script("b.clippingU == 0.5 and b.clippingV == 0.25 and b.clippingMode == 1"), "true");

    map().setFilename(u"");
    ui.control(u"View Image").click();
    EXPECT_THAT(HostStandin::displayedBitmaps(), testing::IsEmpty());
}

} // namespace
} // namespace Testing
