#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/utility/translationtable.h"
#include "tamrixmax/core/drivercodes.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/settings/paramblocks.h"
#include "tests/support/gui/pump.h"
#include "tests/support/render/rendertest.h"

#include <engine/propertydescriptor.h>
#include <host/animation.h>
#include <host/material.h>
#include <host/paramblock.h>
#include <windows/paths.h>

#include <sys/stat.h>

using namespace Tamrix;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace Testing {
namespace {

MaxSettings& store() {
    return TamrixMax::getActive()->getSettings();
}

/// A value within the setting's range that it does not have at present.
Property anotherValue(const PropertyDescriptor& setting) {
    const Property present = store().get(setting.id);
    switch (setting.type) {
    case PropertyType::BOOL:
        return !present.asBool();
    case PropertyType::VEC3:
        return Rgb(0.25f, 0.5f, 3.f);
    case PropertyType::STRING:
        return u"# Žluťoučký \"kůň\"\\";
    case PropertyType::BOOL_ARRAY:
        return Stack<bool>{true, false};
    case PropertyType::STRING_ARRAY:
        return Stack<String>{u"node7", u""};
    default:
        return present == setting.minimum ? setting.maximum : setting.minimum;
    }
}

std::map<PropertyId, Property> changeAll(const PropertyScope scope) {
    std::map<PropertyId, Property> written;
    for (const PropertyDescriptor& setting : PropertyDescriptor::getAll()) {
        if (setting.scope == scope) {
            store().set(setting.id, written[setting.id] = anotherValue(setting));
        }
    }
    return written;
}

void expectValues(const std::map<PropertyId, Property>& expected) {
    for (const auto& [id, value] : expected) {
        EXPECT_TRUE(store().get(id) == value) << PropertyDescriptor::get(id)->key;
    }
}

using Settings = RenderTest;

TEST_F(Settings, SurviveInTheScene) {
    const auto written = changeAll(PropertyScope::SCENE);
    script("r.bg_texmap = Checker()");
    store().set(Prop::IS_BAKING, true);
    const MSTR file = scratchPath(u"scene.max");
    ASSERT_TRUE(ip->SaveToFile(file));
    ip->FileReset();
    ASSERT_TRUE(ip->LoadFromFile(file));

    expectValues(written);
    EXPECT_NE(store().getTexmap(RendererParam::BG_TEXMAP), nullptr);
    EXPECT_FALSE(store().getBool(Prop::IS_BAKING));
}

TEST_F(Settings, EveryStoredOneHasAParameterWithANameOfItsOwn) {
    for (const PropertyDescriptor& setting : PropertyDescriptor::getAll()) {
        if (setting.scope != PropertyScope::RUNTIME) {
            const MSTR& name = getParamDef(ParamID(setting.id)).int_name;
            EXPECT_EQ(FindParamByName(*TamrixMax::getActive(), name).def->ID, setting.id) << name.ToUTF8();
        }
    }
    EXPECT_EQ(getSystemBlockDesc().Count(), 21);
    EXPECT_EQ(script("(TamrixRenderer()).main_passLimit"), "32");
}

TEST_F(Settings, TheDevelopmentAndDistributedRenderingOnesShowTheirOwnNames) {
    const std::pair<PropertyId, const char16_t*> names[] = {
        {Prop::TERMINATOR_SHADOW_SHIFT, u"Terminator shadow shift"},
        {Prop::HAIR_SUBDIVISIONS, u"Hair tesselation subdivs"},
        {Prop::DR_SLAVE_ENABLED, u"Enable each slave in DR"},
        {Prop::DR_RETAIN_EXR, u"dr_retainExrs"},
        {Prop::ACCELERATION_STRUCTURE, u"devel_accelerationStructure"},
    };
    for (const auto& [id, name] : names) {
        EXPECT_EQ(getParamDef(ParamID(id)).local_name, MSTR(name)) << id;
    }
}

TEST_F(Settings, TheGeneralOnesShowTheirOwnNamesAndKeepTheirScriptNames) {
    const std::tuple<PropertyId, const char16_t*, const char*> names[] = {
        {Prop::ONLY_ELEMENTS, u"Render only elements and masks (as opposed to full shading)", "shading_onlyElements"},
        {Prop::NOISE_LIMIT, u"Target image noise level (error)", "progressive_noiseLimit"},
        {Prop::DENOISE_MODE, u"Denoising algorithm type", "denoise_mode"},
        {Prop::DENOISE_RADIUS, u"Denoising strength", "denoise_radius"},
        {Prop::DENOISE_AMOUNT, u"Denoising blend amount (0 - 1)", "denoise_amount"},
        {Prop::LIGHTS_NEW_SOLVER, u"Use 1.7 experimental adaptive light solver", "lights_newSolver"},
        {Prop::HIGHLIGHT_CLAMPING, u"Frame buffer samples clamping", "image_highlightClamping"},
    };
    for (const auto& [id, name, scriptName] : names) {
        EXPECT_EQ(getParamDef(ParamID(id)).local_name, MSTR(name)) << id;
        EXPECT_EQ(getParamDef(ParamID(id)).int_name, MSTR::FromUTF8(scriptName)) << id;
    }
    EXPECT_EQ(script("r = TamrixRenderer(); r.denoise_mode = 2; r.denoise_mode"), "2");
}

TEST_F(Settings, OverridesComeFirstAndLeaveTheStoredValue) {
    store().setOverride(Prop::F_STOP, 2.f);
    store().set(Prop::F_STOP, 8.f);
    EXPECT_EQ(store().getFloat(Prop::F_STOP), 2.f);
    EXPECT_TRUE(store().isOverridden(Prop::F_STOP));
    store().clearOverrides();
    EXPECT_EQ(store().getFloat(Prop::F_STOP), 8.f);
}

TEST_F(Settings, RefuseWrongTypesAndUnknownIds) {
    EXPECT_THROW(store().set(Prop::F_STOP, 2), Exception);
    EXPECT_THROW(store().set(Prop::NUM_THREADS, true), Exception);
    EXPECT_THROW(store().setOverride(Prop::F_STOP, u"2"), Exception);
    EXPECT_THROW(store().get(31999), Exception);
    EXPECT_THROW(store().set(Prop::FULL_SHADING, false), Exception);
}

TEST_F(Settings, SomeFollowFromOthers) {
    store().set(Prop::ONLY_ELEMENTS, true);
    EXPECT_FALSE(store().getBool(Prop::FULL_SHADING));
    store().set(Prop::GI_CACHE_AFTER_RENDER, 7);
    EXPECT_TRUE(store().getBool(Prop::GI_CACHE_SAVE));
    EXPECT_EQ(store().getInt(Prop::GI_CACHE_AFTER_RENDER), 1);
}

TEST_F(Settings, OnlyRealChangesAreReportedTogetherAndLater) {
    std::vector<std::set<PropertyId>> heard;
    store().setChangeListener([&](const std::set<PropertyId>& ids) { heard.push_back(ids); });

    store().set(Prop::ISO, 200.f);
    store().set(Prop::CONTRAST, store().get(Prop::CONTRAST));
    script("r.dof_use = true; r.dof_use = false; r.mb_useCamera = true; r.bg_texmap = Checker()");
    script("r.vfb_history_autosave = true");
    EXPECT_THAT(heard, IsEmpty());

    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
    pumpPending();
    EXPECT_THAT(heard, ElementsAre(ElementsAre(Prop::ISO, Prop::VFB_HISTORY_AUTOSAVE, RendererParam::BG_TEXMAP,
                                               Prop::MB_USE_CAMERA)));
    store().set(Prop::VFB_HISTORY_AUTOSAVE, false);
    store().setChangeListener([](const std::set<PropertyId>&) {});
}

TEST_F(Settings, AResetTakesTheUsersDefaultsAndSparesAnInteractiveRender) {
    const Io::Path defaults = MaxEnvironment::getDefaultConfPath();
    EXPECT_TRUE(Io::fileExists(defaults));
    Io::writeTextFile(defaults, u"Int progressive.passLimit = 7\n", Io::TextEncoding::UTF8, {});
    script("r.dof_use = true; r.interactive_dockedVfb = true");
    store().setOverride(Prop::ISO, 1.f);

    TamrixMax::getActive()->ResetParams();
    EXPECT_EQ(store().getInt(Prop::PASS_LIMIT), 7);
    EXPECT_FALSE(store().getBool(Prop::DOF_USE));
    EXPECT_EQ(store().getFloat(Prop::ISO), 100.f);
    EXPECT_TRUE(store().getBool(Prop::INTERACTIVE_DOCKED_VFB));

    Io::writeTextFile(defaults, u"Int progressive.passLimit = 7\nnonsense\n", Io::TextEncoding::UTF8, {});
    TamrixMax::getActive()->ResetParams();
    EXPECT_EQ(store().getInt(Prop::PASS_LIMIT), 32);
    EXPECT_THAT(reports(), ElementsAre(isWarning(DriverCode::DAMAGED_SETTINGS_FILE, "Line 2")));
    Io::removeFile(defaults);
}

/// Each test starts the host by itself, and leaves none running and no settings behind.
class SystemSettings : public testing::Test {
protected:
    SystemSettings() { restart(); }

    ~SystemSettings() override {
        const Io::Path conf = findFile(u"conf");
        HostStandin::shutDown();
        Io::removeFile(conf);
    }

    static void restart(const std::function<void()>& whileDown = [] {}) {
        startPlugins();
        HostStandin::shutDown();
        whileDown();
        startPlugins();
        HostStandin::currentRenderer();
    }

    static Io::Path findFile(const String& extension) {
        for (const Io::Path& file : Io::getFiles(getDataFolder())) {
            if (file.fileName().startsWith(u"SystemSettings-") && file.extension() == extension) {
                return file;
            }
        }
        return {};
    }
};

TEST_F(SystemSettings, SurviveARestartWithTheDialogState) {
    const auto written = changeAll(PropertyScope::SYSTEM);
    const String awkward = u"a \"b\" = c\\n\nd\\";
    MaxEnvironment::get().setDialogState(9005, awkward);

    restart();
    expectValues(written);
    EXPECT_EQ(MaxEnvironment::get().getDialogState(9005).valueOr(String()), awkward);
    EXPECT_FALSE(MaxEnvironment::get().getDialogState(9006));
}

TEST_F(SystemSettings, TheDialogStateFileNamesTheEntriesThatHaveNames) {
    DialogState state;
    state.set(TOOLBAR_VERSION, u"20180227");
    state.set(VFB_TAB_STATE, u"1 1");
    state.set(LAST_RENDER_SETUP_TAB, u"Scene");
    const String text = state.toText();
    EXPECT_THAT(text.toStdString(), HasSubstr("\n\"ToolbarVersion\" = \"20180227\"\n"));
    EXPECT_THAT(text.toStdString(), HasSubstr("\n\"VfbTabState\" = \"1 1\"\n"));
    EXPECT_THAT(text.toStdString(), HasSubstr("\n\"9005\" = \"Scene\"\n"));

    // Files that numbered every entry still load.
    const DialogState numbered = DialogState::fromText(u"\"9010\" = \"0\"\n\"9005\" = \"Scene\"\n");
    EXPECT_EQ(numbered.get(TOOLBAR_VERSION).valueOr(String()), u"0");
    const DialogState named = DialogState::fromText(text);
    for (const int key : {TOOLBAR_VERSION, VFB_TAB_STATE, LAST_RENDER_SETUP_TAB}) {
        EXPECT_EQ(named.get(key).valueOr(String()), state.get(key).valueOr(String())) << key;
    }
}

TEST_F(SystemSettings, ChooseTheLanguageAtStartUp) {
    store().set(Prop::LANGUAGE, u"German");
    restart();
    EXPECT_EQ(TranslationTable::getInstance().getLocalized(u"The maximum number of light bounces."),
              u"Die maximale Anzahl der Lichtreflexionen.");
}

void writeBytes(const Io::Path& file, const std::string& bytes) {
    Io::writeBinaryFile(file, {reinterpret_cast<const uint8_t*>(bytes.data()), std::ssize(bytes)});
}

std::string bytesOf(const Io::Path& file) {
    const Expected<Array<uint8_t>> bytes = Io::readBinaryFile(file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(unreadable)";
}

/// Which file the name stands for: a file that is replaced gets a new one.
ino_t identityOf(const Io::Path& file) {
    struct stat status = {};
    return ::stat(WindowsStandin::realPath(file.nativeStr().cStr()).c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST_F(SystemSettings, AShutDownReplacesOnlyTheFilesWhoseTextChanges) {
    store().set(Prop::NUM_THREADS, 3);
    restart();
    const ino_t conf = identityOf(findFile(u"conf"));
    const ino_t ini = identityOf(findFile(u"ini"));
    ASSERT_NE(conf, 0u);
    ASSERT_NE(ini, 0u);

    restart();
    EXPECT_EQ(identityOf(findFile(u"conf")), conf);
    EXPECT_EQ(identityOf(findFile(u"ini")), ini);

    MaxEnvironment::get().setDialogState(9005, u"changed");
    restart();
    EXPECT_EQ(identityOf(findFile(u"conf")), conf);
    EXPECT_NE(identityOf(findFile(u"ini")), ini);
    EXPECT_EQ(MaxEnvironment::get().getDialogState(9005).valueOr(String()), u"changed");
    EXPECT_EQ(store().getInt(Prop::NUM_THREADS), 3);

    store().set(Prop::NUM_THREADS, 5);
    restart();
    EXPECT_NE(identityOf(findFile(u"conf")), conf);
    EXPECT_EQ(store().getInt(Prop::NUM_THREADS), 5);
}

TEST_F(SystemSettings, ADamagedFileGivesAMessageAndTheDefaults) {
    const std::string nul(1, '\0');
    for (const std::string& fault :
         {"\x01garbage"s, "Int progressive.passLimit = 3"s, "Int system.x = 1" + nul + "Int"}) {
        const std::string damaged = "Int system.numThreads = 3\n" + fault;
        Io::Path file;
        restart([&] { writeBytes(file = findFile(u"conf"), damaged); });
        EXPECT_EQ(store().getInt(Prop::NUM_THREADS), 0);
        EXPECT_EQ(bytesOf(Io::changeExtension(file, u"damaged")), damaged);
        EXPECT_THAT(takeReports(), ElementsAre(isWarning(DriverCode::DAMAGED_SETTINGS_FILE, "SystemSettings-")));
    }
    restart();
}

TEST_F(SystemSettings, ADialogStateThatCannotBeReadWholeIsKeptAsACopy) {
    const std::string nul(1, '\0');
    for (const std::string& damaged :
         {"\"9004\" = \"kept\"\n\"9005\" = \"never closed"s, "\"9004\" = \"kept\"\n\"9005\" = \"a" + nul + "b\""}) {
        Io::Path file;
        restart([&] { writeBytes(file = findFile(u"ini"), damaged); });
        EXPECT_FALSE(MaxEnvironment::get().getDialogState(9005));
        EXPECT_EQ(bytesOf(Io::Path(file.genericStr() + u".damaged")), damaged);
        EXPECT_THAT(takeReports(), ElementsAre(isWarning(DriverCode::DAMAGED_SETTINGS_FILE, ".ini.damaged")));
    }
    restart();
}

} // namespace
} // namespace Testing
