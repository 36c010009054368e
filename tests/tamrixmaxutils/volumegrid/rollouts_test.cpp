#include "tamrixmaxutils/volumegrid/rollouts.h"
#include "tests/support/common/folders.h"
#include "tests/support/gui/pump.h"
#include "tests/support/gui/screen.h"
#include "tests/support/gui/user.h"
#include "tests/support/host/rollouts.h"
#include "tests/tamrixmaxutils/volumegrid/volumegridtest.h"

#include <host/animation.h>
#include <host/interface.h>
#include <windows/desktoprecords.h>
#include <windows/window.h>

#include "tamrixlib/containers/stringutils.h"
#include "tamrixlibwx/windowlookup.h"

#include <wx/toplevel.h>

#include <cstdlib>

using namespace Tamrix;
using testing::ElementsAre;
using testing::HasSubstr;

namespace Testing {
namespace {

using Param = VolumeGridParam;
using Control = VolumeGridControl;

/// The open dialogs of this title.
std::vector<wxTopLevelWindow*> dialogsTitled(const std::string& title) {
    pumpPending();
    std::vector<wxTopLevelWindow*> found;
    for (wxWindow* const window : wxTopLevelWindows) {
        auto* const top = dynamic_cast<wxTopLevelWindow*>(window);
        if (top && !top->IsBeingDeleted() && top->IsShown() && top->GetTitle().utf8_string() == title) {
            found.push_back(top);
        }
    }
    return found;
}

class VolumeGridRollouts : public VolumeGridTest {
protected:
    void open() { ui.emplace(created()); }

    std::string statistics() const { return ui->control(Control::STATISTICS).text().ToUTF8(); }

    /// Where pictures go for looking at, when the environment names a folder.
    std::string pictureFolder() const {
        const char* const folder = std::getenv("TAMRIX_SCREENSHOTS");
        return folder ? folder : newScratchFolder();
    }

    WindowsStandin::ScriptedUser user;
    std::optional<Rollouts> ui;
};

TEST_F(VolumeGridRollouts, WithoutFilesTheChannelsOfferOnlyConstant) {
    create();
    open();
    EXPECT_THAT(ui->titles(), ElementsAre(u"Tamrix VolumeGrid", u"Animation", u"Shading", u"Rendering", u"Statistics"));
    for (const int combo : {Control::EMISSION_CHANNEL, Control::ABSORPTION_CHANNEL, Control::SCATTERING_CHANNEL}) {
        EXPECT_THAT(ui->control(combo).items(), ElementsAre(u"constant"));
    }
    EXPECT_TRUE(ui->control(Control::VELOCITY_CHANNEL).items().empty());
    EXPECT_FALSE(ui->control(Control::VELOCITY_CHANNEL).isEnabled());
    EXPECT_FALSE(ui->param(Param::MOTION_BLUR_MULTIPLIER).isEnabled());
    EXPECT_FALSE(ui->param(Param::ANIMATION_OFFSET).isEnabled());
    EXPECT_TRUE(statistics().empty());
}

TEST_F(VolumeGridRollouts, LoadingFromTheButtonFillsTheChannelsAndStatistics) {
    write("fire_0001.vdb", {cube("density", 10), cube("temperature", 10)});
    write("fire_0002.vdb", {cube("density", 10), cube("temperature", 10)});
    create();
    open();
    user.willPickFiles({String::fromUtf8(folder + "/fire_0001.vdb").cStr()});
    ui->control(u"Load from file...").click();
    ASSERT_EQ(user.fileDialogs().size(), 1u);
    EXPECT_EQ(gridOf(created()).getSequenceFiles().size(), 2);
    EXPECT_THAT(ui->control(Control::ABSORPTION_CHANNEL).items(), ElementsAre(u"constant", u"density", u"temperature"));
    EXPECT_EQ(ui->control(Control::ABSORPTION_CHANNEL).text(), MSTR(u"density"));
    EXPECT_EQ(ui->control(Control::EMISSION_CHANNEL).text(), MSTR(u"temperature"));
    EXPECT_TRUE(ui->param(Param::ANIMATION_OFFSET).isEnabled()) << "a sequence";
    EXPECT_TRUE(ui->param(Param::TEMPERATURE_SCALE).isEnabled()) << "blackbody";

    ip->SetTime(GetTicksPerFrame());
    gridOf(created()).updateAtTime(ip->GetTime());
    ui->param(Param::PREVIEW_TYPE).choose(u"Wire box");
    EXPECT_THAT(statistics(), HasSubstr("Frame: 1\r\nfire_0001.vdb  ("));
    // In the user's digit grouping.
    const std::string thousand = Str::getFormatted(1000).toUtf8().data();
    EXPECT_THAT(statistics(), HasSubstr("\r\nTotal cells: " + thousand + "\r\nCells dim: 10x10x10"));
    EXPECT_THAT(statistics(), HasSubstr("Grids:\r\ndensity [float | " + thousand + " cells]\r\ntemperature [float | " +
                                        thousand + " cells]"));

    // Choosing the third entry stores 2; a script's 99 selects the last.
    ui->param(Param::SCATTERING_ON).click();
    ui->control(Control::SCATTERING_CHANNEL).choose(u"temperature");
    EXPECT_EQ(block().GetInt(Param::SCATTERING_CHANNEL), 2);
    block().SetValue(Param::ABSORPTION_CHANNEL, 0, 99);
    EXPECT_EQ(ui->control(Control::ABSORPTION_CHANNEL).text(), MSTR(u"temperature"));
    ui->screenshot(pictureFolder() + "/volumegrid-shading.png", u"Shading");
    ui->screenshot(pictureFolder() + "/volumegrid-statistics.png", u"Statistics");
    ui->screenshot(pictureFolder() + "/volumegrid-animation.png", u"Animation");
    ui->screenshot(pictureFolder() + "/volumegrid-main.png", u"Tamrix VolumeGrid");
}

TEST_F(VolumeGridRollouts, ControlsFollowTheirGroupsSwitchesAndModes) {
    create();
    pick({write("cloud.vdb", {cube("density", 4), cube("temperature", 4)})});
    open();
    block().SetValue(Param::EMISSION_MODE, 0, 0);
    EXPECT_FALSE(ui->control(Control::EMISSION_MAPPING).isEnabled()) << "raw data";
    EXPECT_FALSE(ui->param(Param::TEMPERATURE_SCALE).isEnabled());
    ui->param(Param::EMISSION_MODE).choose(u"Channel mapping");
    EXPECT_TRUE(ui->control(Control::EMISSION_MAPPING).isEnabled());
    EXPECT_FALSE(ui->param(Param::TEMPERATURE_SCALE).isEnabled());

    ui->param(Param::EMISSION_ON).click();
    for (const ParamID id : {Param::EMISSION_SCALE, Param::EMISSION_TINT, Param::EMISSION_TEXMAP,
                             Param::EMISSION_TEXMAP_ON, Param::EMISSION_MODE, Param::TEMPERATURE_SCALE}) {
        EXPECT_FALSE(ui->param(id).isEnabled()) << id;
    }
    EXPECT_FALSE(ui->control(Control::EMISSION_CHANNEL).isEnabled());
    EXPECT_FALSE(ui->control(Control::EMISSION_MAPPING).isEnabled());

    // A texmap that is switched on takes the tint's place.
    EXPECT_TRUE(ui->param(Param::ABSORPTION_TINT).isEnabled());
    script("(getNodeByName \"" + std::string(MSTR(created().GetName()).ToUTF8()) + "\").absorptionTexmap = Checker()");
    EXPECT_FALSE(ui->param(Param::ABSORPTION_TINT).isEnabled());
    ui->param(Param::ABSORPTION_TEXMAP_ON).click();
    EXPECT_TRUE(ui->param(Param::ABSORPTION_TINT).isEnabled());

    EXPECT_FALSE(ui->param(Param::PREVIEW_QUALITY).isEnabled());
    ui->param(Param::PREVIEW_TYPE).choose(u"Point cloud");
    EXPECT_TRUE(ui->param(Param::PREVIEW_QUALITY).isEnabled());
    EXPECT_THAT(ui->param(Param::ANIMATION_OFFSET).tooltip().ToUTF8(), HasSubstr("delayed by 1 frame"));
    EXPECT_THAT(ui->control(Control::ABSORPTION_CHANNEL).tooltip().ToUTF8(), HasSubstr("\"constant\" -  A channel"));
    EXPECT_FALSE(ui->param(Param::ANIMATION_OFFSET).isEnabled()) << "a single file";
}

TEST_F(VolumeGridRollouts, AVelocityChannelIsChosenOnlyForVelocityBasedBlur) {
    TestSupport::TestGrid velocity = cube("vel", 4);
    velocity.kind = TestSupport::TestGrid::VECTOR;
    create();
    pick({write("moving.vdb", {cube("density", 4), velocity})});
    open();
    EXPECT_FALSE(ui->control(Control::VELOCITY_CHANNEL).isEnabled());
    ui->param(Param::MOTION_BLUR_MODE).choose(u"Velocity based");
    EXPECT_TRUE(ui->control(Control::VELOCITY_CHANNEL).isEnabled());
    EXPECT_TRUE(ui->param(Param::MOTION_BLUR_MULTIPLIER).isEnabled());
    EXPECT_THAT(ui->control(Control::VELOCITY_CHANNEL).items(), ElementsAre(u"vel"));
    ui->control(Control::VELOCITY_CHANNEL).choose(u"vel");
    EXPECT_EQ(gridOf(created()).getVelocityChannelName(), u"vel");
    ui->screenshot(pictureFolder() + "/volumegrid-rendering.png", u"Rendering");
}

TEST_F(VolumeGridRollouts, AMappingDialogOpensOncePerGroupAndClosesWithItsSwitch) {
    create();
    pick({write("cloud.vdb", {cube("density", 4, 0.25f)})});
    open();
    const std::string title = "Absorption - Channel color mapping";
    ui->control(Control::ABSORPTION_MAPPING).click();
    ASSERT_EQ(dialogsTitled(title).size(), 1u);
    ui->control(Control::ABSORPTION_MAPPING).click();
    EXPECT_EQ(dialogsTitled(title).size(), 1u) << "brought to the front, not opened again";
    saveScreenshot(Wx::getWindowNativeHandle(dialogsTitled(title)[0]), pictureFolder() + "/volumegrid-mapping.png");

    // Auto-scale asks for the channel's largest value, and its edit reaches the block and the preview.
    wxTopLevelWindow* const dialog = dialogsTitled(title)[0];
    for (wxWindow* const child : dialog->GetChildren()) {
        if (child->GetLabel() == "Auto-scale") {
            click(Wx::getWindowNativeHandle(child));
        }
    }
    ASSERT_TRUE(pumpUntil([this] { return block().GetFloat(Param::ABSORPTION_CHANNEL_MAPPING_SCALE) != 1.f; }));
    EXPECT_FLOAT_EQ(block().GetFloat(Param::ABSORPTION_CHANNEL_MAPPING_SCALE), 4.f) << "1 / 0.25";

    ui->param(Param::ABSORPTION_CHANNEL_MAPPING_ON).click();
    EXPECT_TRUE(dialogsTitled(title).empty());
}

TEST_F(VolumeGridRollouts, TheStatisticsScrollOnlyPastEighteenLines) {
    // Six lines of the file and the header, then one for each grid.
    const auto writeGrids = [this](const std::string& file, const int count) {
        std::vector<TestSupport::TestGrid> grids;
        for (int i = 0; i < count; ++i) {
            grids.push_back(cube(std::string(1, char('a' + i)).c_str(), 2));
        }
        return write(file, grids);
    };
    const Io::Path eighteen = writeGrids("short.vdb", 12);
    const Io::Path nineteen = writeGrids("long.vdb", 13);
    create();
    open();
    const auto scrolls = [this] {
        const HWND field = ui->control(Control::STATISTICS).window;
        return (GetWindowLongPtrW(field, GWL_STYLE) & WS_VSCROLL) != 0;
    };
    const auto lines = [this] {
        const std::string text = statistics();
        return 1 + std::count(text.begin(), text.end(), '\n');
    };
    pick({eighteen});
    EXPECT_EQ(lines(), 18);
    EXPECT_FALSE(scrolls());
    pick({nineteen});
    EXPECT_EQ(lines(), 19);
    EXPECT_TRUE(scrolls());
}

} // namespace
} // namespace Testing
