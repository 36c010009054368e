#include "tamrixlib/utility/translationtable.h"
#include "tests/tamrixlib/io/fixture.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using Translation = FolderTest;

constexpr std::string_view TABLE = "\xEF\xBB\xBF"
                                   "English,Russian,German\r\n"
                                   "Sun,Солнце,Sonne\r\n"
                                   "\r\n"
                                   "\"Stop,\r\nnow\",,\"Halt,\r\njetzt\"\r\n"
                                   "Light,Свет,\r\n"
                                   "Key only\r\n";

TEST_F(Translation, GivesTheTextOfTheLanguageOrElseTheKey) {
    TranslationTable table;
    table.registerResource(bytesOf(TABLE));
    table.registerResource({});
    EXPECT_THAT(table.getLanguageList(), ElementsAre(u"English", u"German", u"Russian"));

    const String cases[][3] = {
        {"English", "Sun", "Sun"},    {"Russian", "Sun", u"Солнце"},      {"German", "Stop,\nnow", "Halt,\njetzt"},
        {"German", "Light", "Light"}, {"German", "Key only", "Key only"}, {"German", "sun", "sun"},
        {"Czech", "Sun", "Sun"},
    };
    for (const auto& [language, key, text] : cases) {
        table.switchLanguage(language);
        EXPECT_EQ(table.getLocalized(key), text) << language;
    }
}

TEST_F(Translation, TheTableReadLastCounts) {
    TranslationTable table;
    table.switchLanguage(u"German");
    table.registerResource(bytesOf(TABLE));
    table.registerFile(makeFile(u"more.csv", "English,German,German\nSun,Stern,Gestirn\nSky,,Himmel\n"));
    EXPECT_EQ(table.getLocalized(u"Sun"), u"Gestirn");

    table.switchLanguage(u"Russian");
    table.switchLanguage(u"German");
    EXPECT_EQ(table.getLocalized(u"Sun"), u"Sonne") << "a switch reads files first";
    EXPECT_EQ(table.getLocalized(u"Sky"), u"Himmel");

    const Path missing = folder / u"missing.csv";
    EXPECT_EQ(failureOf([&] { table.registerFile(missing); }), accessError(missing));
}

TEST_F(Translation, ASwitchRelabelsThroughLiveCallbacks) {
    TranslationTable table;
    std::vector<String> labels;
    const auto labelling = [&](const String& key) -> TranslationTable::Callback {
        return [&labels, key](const TranslationTable& current) { labels.push_back(current.getLocalized(key)); };
    };
    auto sun = labelling(u"Sun");
    const auto light = labelling(u"Light");
    table.registerResource(bytesOf(TABLE));
    table.registerCallback(sun);
    table.registerCallback(light);
    table.switchLanguage(u"Russian");
    table.switchLanguage(u"Russian");
    EXPECT_THAT(std::exchange(labels, {}), ElementsAre(u"Sun", u"Light", u"Солнце", u"Свет"));

    sun.reset();
    table.switchLanguage(u"German");
    EXPECT_THAT(std::exchange(labels, {}), ElementsAre(u"Light"));

    sun = labelling(u"Sun");
    table.registerCallback(sun);
    table.registerResource(bytesOf("English,German\nLight,Licht"));
    EXPECT_THAT(labels, ElementsAre(u"Sonne", u"Sonne", u"Licht")) << "the free slot is used again";
}

TEST_F(Translation, TheInstanceStartsAfreshAfterAReset) {
    TranslationTable::getInstance().switchLanguage(u"German");
    EXPECT_EQ(TranslationTable::getInstance().getCurrentLanguage(), u"German");
    TranslationTable::resetInstance();
    EXPECT_EQ(TranslationTable::getInstance().getCurrentLanguage(), u"English");
}

} // namespace
} // namespace Testing
