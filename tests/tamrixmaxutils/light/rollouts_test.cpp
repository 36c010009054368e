#include "tamrixmaxshared/contract/shadows.h"
#include "tamrixmaxutils/light/rollouts.h"
#include "tests/support/gui/pump.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/iesfiles.h"
#include "tests/tamrixmaxutils/light/lighttest.h"

#include <host/shadow.h>
#include <windows/desktoprecords.h>
#include <wx/window.h>

using namespace Tamrix;
using testing::ElementsAre;
using testing::HasSubstr;

namespace Testing {
namespace {

using Param = LightParam;

class LightRollouts : public LightTest {
protected:
    std::vector<ParamID> enabledAmong(std::vector<ParamID> ids) const {
        std::erase_if(ids, [&](const ParamID id) { return !ui.param(id).isEnabled(); });
        return ids;
    }

    /// The file button and the text below it, once the viewport has been drawn.
    std::string iesTexts() const {
        draw();
        return fileButton().text().ToUTF8() + ": " + ui.control(LightControl::IES_INFO).text().ToUTF8();
    }
    RolloutControl fileButton() const { return ui.control(LightControl::IES_FILE); }

    WindowsStandin::ScriptedUser user;
    const Rollouts ui{lamp()};
};

TEST_F(LightRollouts, EnableWhatTheShapeAndTheColourModeUse) {
    EXPECT_THAT(ui.titles(), ElementsAre(u"Tamrix Light", u"Nonphysical properties", u"IES"));
    const std::pair<const MCHAR*, std::vector<ParamID>> shapes[] = {
        {u"Sphere", {Param::SEGMENTS}},
        {u"Rectangle", {Param::HEIGHT, Param::DIRECTIONALITY, Param::TWOSIDED_EMISSION}},
        {u"Disk", {Param::SEGMENTS, Param::DIRECTIONALITY, Param::TWOSIDED_EMISSION}},
        {u"Cylinder", {Param::SEGMENTS, Param::HEIGHT}},
    };
    for (const auto& [shape, enabled] : shapes) {
        ui.param(Param::SHAPE).choose(shape);
        EXPECT_EQ(enabledAmong({Param::SEGMENTS, Param::HEIGHT, Param::DIRECTIONALITY, Param::TWOSIDED_EMISSION}),
                  enabled);
    }
    const std::vector<ParamID> sources = {Param::COLOR, Param::BLACKBODY_TEMP, Param::TEXMAP};
    for (const int mode : {2, 0, 1}) {
        ui.param(Param::COLOR_MODE, mode).click();
        EXPECT_THAT(enabledAmong(sources), ElementsAre(sources[mode]));
    }
    ui.param(Param::BLACKBODY_TEMP).type(u"1500");
    EXPECT_LT(ui.control(LightControl::TEMPERATURE_SWATCH).color().b, 0.01f);
    EXPECT_FALSE(ui.control(LightControl::TEMPERATURE_SWATCH).isEnabled());

    EXPECT_FALSE(ui.param(Param::NONDIRECTIONAL_FAKE).isEnabled());
    script("l.directionality = 0.5");
    EXPECT_TRUE(ui.param(Param::NONDIRECTIONAL_FAKE).isEnabled());
    ui.param(Param::TARGETED).click();
    EXPECT_NE(lamp().GetTarget(), nullptr);
}

TEST_F(LightRollouts, NodesAreExcludedByPicking) {
    script("Box name:\"Crate\"");
    EXPECT_TRUE(ui.control(LightControl::EXCLUDE_PICK).pick(node(u"Crate")));
    EXPECT_EQ(ui.control(LightControl::EXCLUDE_LIST).text(), MSTR(u"1 object excluded..."));
}

TEST_F(LightRollouts, TheIesButtonChoosesAndClearsTheFile) {
    EXPECT_EQ(iesTexts(), "None: No IES file selected.");
    fileButton().rightClick();
    EXPECT_TRUE(user.menus().empty());

    user.willPickFiles({MSTR::FromUTF8(writeIesFile(SPOT_IES).c_str()).str()});
    fileButton().click();
    EXPECT_EQ(iesTexts(), "lamp.ies: IESNA:LM-63-2002");
    fileButton().click();
    EXPECT_THAT(iesTexts(), HasSubstr("lamp.ies")) << "cancelled";

    user.willChoose(u"Clear");
    fileButton().rightClick();
    EXPECT_THAT(user.menus().at(0).labels, ElementsAre(u"Open in folder...", u"Clear"));
    EXPECT_EQ(iesTexts(), "None: No IES file selected.");
}

TEST_F(LightRollouts, AMissingProfileIsLookedForAgainAndAnInvalidOneIsNot) {
    const std::string path = newScratchFolder() + "/late.ies";
    setIesFile(path);
    EXPECT_EQ(iesTexts(), "[MISSING FILE]: File \"" + path + "\" was not found.");

    writeIesFile(SPOT_IES.substr(0, 40), path);
    EXPECT_THAT(iesTexts(), testing::MatchesRegex(R"(\[INVALID FILE\]: File ".*late.ies" is invalid: .+)"));
    writeIesFile(SPOT_IES, path);
    EXPECT_THAT(iesTexts(), HasSubstr("[INVALID FILE]"));

    ui.param(Param::IES_ON).click();
    EXPECT_THAT(iesTexts(), HasSubstr("late.ies: IESNA"));
    EXPECT_FALSE(ui.param(Param::IES_SHARPNESS_FAKE).isEnabled());
}

TEST_F(LightRollouts, TheListerButtonOpensTheLister) {
    ui.control(LightControl::LISTER).click();
    wxWindow* lister = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (lister = wxWindow::FindWindowByLabel("Tamrix Lister")) != nullptr; }));
    EXPECT_THAT(user.messageBoxes(), testing::IsEmpty());
    lister->Destroy();
    pumpPending();
}

TEST_F(LightRollouts, TheShadowTypeJoinsThemForAsLongAsItsDialogLives) {
    const TargetLock type(static_cast<ShadowType*>(ip->CreateInstance(SHADOW_TYPE_CLASS_ID, SHADOWS_CLASS_ID)));
    ShadowParamDlg* const dialog = static_cast<ShadowType*>(type.get())->CreateShadowParamDlg(ip);
    EXPECT_THAT(ui.titles(), testing::Contains(u"Tamrix Shadows"));
    IParamBlock2& shadows = *type.get()->GetParamBlock(0);
    ui.param(shadows, ShadowsParam::SAMPLES).type(u"5000");
    EXPECT_EQ(shadows.GetInt(ShadowsParam::SAMPLES), 999);
    dialog->DeleteThis();
    EXPECT_EQ(ui.titles().size(), 3u);
}

using UnplacedLight = RenderTest;

TEST_F(UnplacedLight, CannotBeTargeted) {
    const Rollouts ui(*static_cast<Light*>(ip->CreateInstance(LIGHT_CLASS_ID, TAMRIX_LIGHT_CLASS_ID)));
    EXPECT_FALSE(ui.param(Param::TARGETED).isEnabled());
}

} // namespace
} // namespace Testing
