#include "tamrixlib/platform/configuration.h"
#include "tamrixlib/platform/registry.h"
#include "tests/support/common/folders.h"
#include "tests/support/common/shell.h"

#include <gmock/gmock.h>

using namespace Tamrix;
using namespace Tamrix::WinApi::Registry;
using testing::ElementsAre;

namespace {

TEST(Configuration, WhatOneProcessWritesTheNextReads) {
    EXPECT_FALSE(Utils::readConfigurationInt("Seats"));
    ASSERT_EQ(Testing::runCommand(Testing::shellWord(Testing::binFolder() + "/registry-writer")).status, 0);
    EXPECT_EQ(Utils::readConfigurationInt("SEATS"), -5);
    EXPECT_EQ(Utils::readConfigurationString("owner\t%"), String(u"Věra\n"));
}

class Registry : public testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(deleteKey(path)); }

    void setRaw(const LPCWSTR name, const DWORD type, const std::string_view bytes) const {
        HKEY handle = nullptr;
        RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Sample", 0, KEY_SET_VALUE, &handle);
        RegSetValueExW(handle, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
        RegCloseKey(handle);
    }

    const String path = "HKEY_CURRENT_USER/Software/Sample";
    Key key = createKey(path).value();
};

TEST_F(Registry, PathsTakeEitherSeparatorAndAnyCase) {
    EXPECT_EQ(openKey("hkey_current_user\\SOFTWARE/sample", KEY_READ)->path(), "hkey_current_user\\SOFTWARE\\sample");
    EXPECT_TRUE(keyExists(path + "/"));
    EXPECT_TRUE(keyExists("HKEY_USERS"));
    EXPECT_FALSE(keyExists(path + "/.."));
    EXPECT_EQ(rootKey("HKLM").error(), "HKLM is not a valid registry root key");
}

TEST_F(Registry, KeysComeAndGoOneLevelAtATime) {
    EXPECT_FALSE(createKey(path + "/A/B"));
    EXPECT_FALSE(setValue(path + "/A", "x", 1));
    EXPECT_FALSE(key.subKeyExists("A"));
    EXPECT_FALSE(createKey("HKEY_USERS"));
    EXPECT_FALSE(deleteKey("HKEY_USERS/"));

    Optional<Key> child = createKey(path + "/A");
    EXPECT_FALSE(deleteKey(path));
    EXPECT_TRUE(key.deleteSubKey("a"));
    EXPECT_FALSE(child->setValue("x", 1));

    EXPECT_TRUE(key.createSubKey("x/y"));
    EXPECT_FALSE(key.subKeyExists("x/y")) << "the slash became part of the name";
    EXPECT_EQ(RegDeleteKeyExW(HKEY_CURRENT_USER, u"Software\\Sample\\x/y", 0, 0), 0);
}

TEST_F(Registry, ValuesAreReadOnlyAsTheirOwnType) {
    setValue(path, "Narrow", -1);
    setValue(path, "Wide", 1LL << 40);
    setValue(path, "", "");
    setRaw(u"Unterminated", REG_EXPAND_SZ, {"%\0A\0%", 5});
    setRaw(u"List", REG_MULTI_SZ, {"A\0\0\0", 4});

    EXPECT_EQ(getInt64Value(path, "Narrow"), 4294967295LL);
    EXPECT_EQ(getInt64Value(path, "Wide"), 1LL << 40);
    EXPECT_EQ(getStringValue(path, ""), String());
    EXPECT_EQ(getStringValue(path, "Unterminated"), String("%A%"));
    EXPECT_FALSE(getIntValue(path, "Wide"));
    EXPECT_FALSE(getIntValue(path, "List"));
    EXPECT_FALSE(getStringValue(path, "List"));
    EXPECT_FALSE(getStringValue(path, "Narrow"));

    EXPECT_TRUE(deleteValue(path, "wide"));
    EXPECT_FALSE(valueExists(path, "Wide"));
    EXPECT_FALSE(deleteValue(path, "Wide"));
}

TEST_F(Registry, ACopyKeepsTheAccessAndOutlivesItsOriginal) {
    key.setValue("x", 1);
    Optional<Key> original = openKey(path, KEY_QUERY_VALUE);
    Key copy = *original;
    original.reset();
    EXPECT_EQ(copy.getIntValue("x"), 1);
    EXPECT_FALSE(copy.setValue("x", 2));
    EXPECT_THROW(Key(static_cast<const Key&>(Key(path, nullptr, false))), std::exception);
}

TEST_F(Registry, EnumerationGivesNamesTypesAndBytes) {
    key.setValue("Longer Name", "old");
    key.setValue("B", "ab");
    key.setValue("longer name", 0x01020304);
    std::vector<String> seen;
    enumerateRegistryValues(HKEY_CURRENT_USER, "Software/Sample", [&](const IRegistryValue& value) {
        seen.push_back(value.name() << " " << value.type() << " " << value.data().size() << " "
                                    << static_cast<int>(value.data()[0]));
    });
    EXPECT_THAT(seen, ElementsAre("Longer Name 4 4 4", "B 1 6 97"));
}

TEST_F(Registry, LivingObserversHearOfChangesThatSucceed) {
    struct Listener final : Observer {
        explicit Listener(std::vector<String>& heard) : heard(heard) {}
        void onKeyCreated(const String& keyPath) override { heard.push_back("+" + keyPath); }
        void onKeyDeleted(const String& keyPath) override { heard.push_back("-" + keyPath); }
        void onValueSet(const String& keyPath, const String& name) override { heard.push_back(keyPath + "+" + name); }
        void onValueDeleted(const String& keyPath, const String& name) override {
            heard.push_back(keyPath + "-" + name);
        }
        std::vector<String>& heard;
    };
    std::vector<String> heard;
    const auto listener = makeShared<Listener>(heard);
    registerObserver(listener);
    registerObserver(makeShared<Listener>(heard));

    createKey("HKEY_USERS/A");
    setValue("HKEY_USERS/A", "x", 1);
    deleteValue("HKEY_USERS/A", "absent");
    deleteValue("HKEY_USERS/A", "x");
    deleteKey("HKEY_USERS/A");
    EXPECT_THAT(heard, ElementsAre("+HKEY_USERS\\A", "HKEY_USERS\\A+x", "HKEY_USERS\\A-x", "-HKEY_USERS\\A"));
}

} // namespace
