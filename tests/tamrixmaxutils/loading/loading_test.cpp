// The plug-in as the file that the host loads.

#include "tamrixlib/utility/translationtable.h"
#include "tests/support/common/folders.h"
#include "tests/support/common/shell.h"
#include "tests/support/host/hosttest.h"

#include <host/classdesc.h>
#include <host/editors.h>
#include <host/lifecycle.h>
#include <host/material.h>
#include <host/plugins.h>
#include <host/rollup.h>
#include <windows/window.h>

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Tamrix::String;
using testing::HasSubstr;
using testing::Not;

std::string binary(const std::string& name) {
    return shellWord(binFolder() + "/" + name);
}

TEST(PluginFile, ExportsSevenFunctionsAndNeitherPluginLinksTheOther) {
    const std::string exports = "nm -D --defined-only --format=just-symbols " + binary("TamrixMaxUtils.so");
    EXPECT_EQ(runCommand(exports + " | grep -v ^_ | LC_ALL=C sort | xargs").output,
              "CanAutoDefer LibClassDesc LibDescription LibInitialize LibNumberClasses LibShutdown LibVersion\n");

    for (const char* const plugin : {"TamrixMax.so", "TamrixMaxUtils.so"}) {
        EXPECT_THAT(
            runCommand("readelf -d " + binary(plugin) + " | grep NEEDED").output,
            AllOf(HasSubstr("StandinHost"), Not(HasSubstr("[TamrixMax.so]")), Not(HasSubstr("[TamrixMaxUtils.so]"))));
    }
}

TEST(PluginFile, IsLoadedByTheHostProgram) {
    const CommandResult result = runCommand(binary("tamrix-host") + " --classes 2>&1");
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.output, Not(HasSubstr("is missing")));
    EXPECT_THAT(result.output, HasSubstr(R"({"plugin": "TamrixMaxUtils", "index": 0, )"));
}

class LoadedPlugin : public HostTest {
protected:
    LoadedPlugin() {
        if (ip->GetDllDir().Count() == 0) {
            HostStandin::loadPlugin(MSTR::FromUTF8(binFolder() + "/TamrixMaxUtils.so"));
        }
    }

    ~LoadedPlugin() override { table.switchLanguage(u"English"); }

    Tamrix::TranslationTable& table = Tamrix::TranslationTable::getInstance();
};

TEST_F(LoadedPlugin, DescribesItselfAndBringsBothTranslationTables) {
    EXPECT_EQ(ip->GetDllDir()[0].GetDescription(), MSTR(u"Tamrix renderer utilities library"));
    EXPECT_EQ(table.getLanguageList().size(), 7);

    table.switchLanguage(u"German");
    EXPECT_EQ(table.getLocalized(u"Clear list"), String(u"Liste leeren"));
    EXPECT_EQ(table.getLocalized(u"Makes the light directly visible to the camera."),
              String(u"Macht das Licht für die Kamera direkt sichtbar."));
}

TEST_F(LoadedPlugin, ALanguageSwitchRebuildsTheOpenRollouts) {
    auto* const material = static_cast<Mtl*>(ClassDirectory::GetInstance().FindClass(u"Standardmaterial")->Create());
    ip->PutMtlToMtlEditor(material, 0);
    HostStandin::edit(*material);
    const auto firstRollout = [] { return rollupOf(HostStandin::Editor::MATERIAL_EDITOR)->GetPanelDlg(0); };
    const HWND english = firstRollout();

    table.switchLanguage(u"French");
    EXPECT_EQ(HostStandin::editedIn(HostStandin::Editor::MATERIAL_EDITOR), material);
    EXPECT_FALSE(IsWindow(english));
    EXPECT_TRUE(IsWindow(firstRollout()));
}

} // namespace
} // namespace Testing
