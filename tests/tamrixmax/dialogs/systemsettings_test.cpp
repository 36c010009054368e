#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/utility/translationtable.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/dialogs/systemsettingsdialog.h"
#include "tests/support/gui/user.h"
#include "tests/support/render/rendertest.h"

#include <engine/propertyids.h>
#include <host/custcontrols.h>
#include <host/lifecycle.h>
#include <host/renderdriver.h>
#include <windows/controls.h>
#include <windows/desktoprecords.h>
#include <windows/dialogs.h>
#include <windows/display.h>

using namespace Tamrix;

namespace Testing {
namespace {

constexpr const char16_t* TITLE = u"Tamrix System Settings";

/// Each test starts the host by itself, and leaves none running and no settings behind.
class SystemDialog : public testing::Test {
protected:
    SystemDialog() {
        restart();
        GetCOREInterface()->SetQuietMode(FALSE);
    }

    ~SystemDialog() override {
        const Io::Path conf = findFile(u"conf");
        HostStandin::shutDown();
        if (!conf.isEmpty()) {
            Io::removeFile(conf);
        }
    }

    static void restart() {
        startPlugins();
        HostStandin::shutDown();
        startPlugins();
        HostStandin::currentRenderer();
    }

    static IMaxSettings& settings() { return ITamrixRenderer::getActive()->getSettings(); }

    static Io::Path findFile(const String& extension) {
        for (const Io::Path& file : Io::getFiles(getDataFolder())) {
            if (file.fileName().startsWith(u"SystemSettings-") && file.extension() == extension) {
                return file;
            }
        }
        return {};
    }

    static bool run() { return SystemSettingsDialog::run(GetCOREInterface()->GetMAXHWnd(), settings()); }

    static bool isEnabled(const HWND dialog, const int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }

    static void typeInto(const HWND dialog, const int editId, const std::string& text) {
        click(GetDlgItem(dialog, editId));
        pressKey("ctrl+a");
        typeText(text);
        pressKey("Return");
    }

    static void choose(const HWND dialog, const int comboId, const int index) {
        click(GetDlgItem(dialog, comboId));
        ASSERT_TRUE(pumpUntil(isMenuOpen));
        clickMenuItem(index);
        settle();
    }
};

TEST_F(SystemDialog, OkStoresWhatWasEditedAndItSurvivesARestart) {
    settings().set(Prop::AUTOSAVE_ENABLE, true);
    settings().set(Prop::VFB_TYPE, 2);
    const int interval = settings().get(Prop::VFB_UPDATE_INTERVAL).asInt();
    const bool locked = settings().get(Prop::LOCK_HOST).asBool();
    const When user(TITLE, [&](const HWND dialog) {
        // Autosave greys its interval, both counts, the file name and its two buttons.
        for (const bool on : {false, true}) {
            click(GetDlgItem(dialog, 2252));
            settle();
            for (const int id : {2251, 2086, 2248, 2249, 2235, 2236}) {
                EXPECT_EQ(isEnabled(dialog, id), on) << id;
            }
        }
        // The render history only for the renderer's own frame buffer.
        EXPECT_TRUE(isEnabled(dialog, 2494));
        choose(dialog, 2253, 0);
        EXPECT_FALSE(isEnabled(dialog, 2494));
        EXPECT_FALSE(isEnabled(dialog, 2502));
        choose(dialog, 2253, 2);
        EXPECT_TRUE(isEnabled(dialog, 2494));

        click(GetDlgItem(dialog, 2106));
        typeInto(dialog, 2137, "3");
        typeInto(dialog, 2254, std::to_string(interval + 250));
        typeInto(dialog, 2249, "C:\\renders\\backup.txr");
        settle();
        // Nothing is stored before OK.
        EXPECT_NE(settings().get(Prop::NUM_THREADS).asInt(), 3);
        click(GetDlgItem(dialog, IDOK));
    });
    ASSERT_TRUE(run());
    restart();
    EXPECT_EQ(settings().get(Prop::NUM_THREADS).asInt(), 3);
    EXPECT_EQ(settings().get(Prop::VFB_UPDATE_INTERVAL).asInt(), interval + 250);
    EXPECT_EQ(settings().get(Prop::LOCK_HOST).asBool(), !locked);
    EXPECT_EQ(settings().get(Prop::AUTOSAVE_FILENAME).asString(), u"C:\\renders\\backup.txr");
}

TEST_F(SystemDialog, CancelTakesBackALanguagePreviewAndStoresNothing) {
    TranslationTable& table = TranslationTable::getInstance();
    ASSERT_EQ(table.getCurrentLanguage(), u"English");
    const ArrayView<const String> languages = table.getLanguageList();
    const int german = int(std::find(languages.begin(), languages.end(), String(u"German")) - languages.begin());
    ASSERT_LT(german, int(languages.size()));
    const int threads = settings().get(Prop::NUM_THREADS).asInt();
    const When user(TITLE, [&](const HWND dialog) {
        choose(dialog, 2415, german);
        EXPECT_EQ(table.getCurrentLanguage(), u"German");
        typeInto(dialog, 2137, std::to_string(threads + 2));
        click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_FALSE(run());
    EXPECT_EQ(table.getCurrentLanguage(), u"English");
    EXPECT_EQ(settings().get(Prop::LANGUAGE).asString(), u"English");
    EXPECT_EQ(settings().get(Prop::NUM_THREADS).asInt(), threads);
}

TEST_F(SystemDialog, TheTitlesHelpListsTheSequencesThatTheEnginesWindowFillsIn) {
    WindowsStandin::ScriptedUser answers;
    answers.willPress(IDOK);
    const When user(TITLE, [&](const HWND dialog) {
        click(GetDlgItem(dialog, 2513));
        settle();
        click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_FALSE(run());
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].caption, u"Help");
    const std::u16string text = answers.messageBoxes()[0].text;
    EXPECT_TRUE(text.starts_with(u"Special sequences that are replaced with statistics/info:\n\n"));
    // The dialog shows each tab as four blanks.
    for (const char16_t* sequence : {u"%w    width", u"%h    height", u"%p    ", u"%t    ", u"%c    ", u"%%    "}) {
        EXPECT_NE(text.find(sequence), std::u16string::npos) << String(text.c_str()).toUtf8().cStr();
    }
}

TEST_F(SystemDialog, OkWithAnotherLanguageStoresItAndSaysSoOnce) {
    TranslationTable& table = TranslationTable::getInstance();
    const ArrayView<const String> languages = table.getLanguageList();
    const int german = int(std::find(languages.begin(), languages.end(), String(u"German")) - languages.begin());
    int notices = 0;
    const When notice(u"Tooltip language changed", [&](HWND) {
        ++notices;
        pressKey("Return");
    });
    const When user(TITLE, [&](const HWND dialog) {
        choose(dialog, 2415, german);
        click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_TRUE(run());
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(settings().get(Prop::LANGUAGE).asString(), u"German");
    EXPECT_EQ(table.getCurrentLanguage(), u"German");
    settings().set(Prop::LANGUAGE, u"English");
    table.switchLanguage(u"English");
    MaxEnvironment::get().saveSystemSettings();
}

} // namespace
} // namespace Testing
