#include "tamrixlib/image/bitmapiterator.h"
#include "tamrixlib/image/imageio.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/rendparamdlg.h"
#include "tamrixmax/rendersetup/tabmanager.h"
#include "tests/tamrixmax/rendersetup/rendersetuptest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace Tamrix;

namespace Testing {
namespace {

/// The script literals that the data file is made of: numbers, quoted texts, true and false, Array(...) and
/// { 'key': value, ... }.
struct ScriptValue {
    enum Kind { NUMBER, TEXT, BOOLEAN, ARRAY, OBJECT } kind = NUMBER;
    double number = 0.;
    std::string text;
    bool boolean = false;
    std::vector<ScriptValue> items;
    std::vector<std::pair<std::string, ScriptValue>> members;

    const ScriptValue& operator[](const std::string& key) const {
        for (const auto& [name, value] : members) {
            if (name == key) {
                return value;
            }
        }
        throw std::runtime_error("no member " + key);
    }
};

/// Reads `var NAME = value;` and nothing after it, or throws where the text is not such a script.
class ScriptReader {
public:
    explicit ScriptReader(std::string text) : text(std::move(text)) {}

    ScriptValue readDeclaration(const std::string& name) {
        expect("var ");
        expect(name);
        expect("=");
        ScriptValue value = readValue();
        expect(";");
        skipSpace();
        if (at != text.size()) {
            fail("text after the declaration");
        }
        return value;
    }

private:
    ScriptValue readValue() {
        skipSpace();
        ScriptValue value;
        if (consume("Array(")) {
            value.kind = ScriptValue::ARRAY;
            readList(')', [&] { value.items.push_back(readValue()); });
        } else if (consume("{")) {
            value.kind = ScriptValue::OBJECT;
            readList('}', [&] {
                skipSpace();
                std::string key = readText();
                expect(":");
                value.members.emplace_back(std::move(key), readValue());
            });
        } else if (at < text.size() && text[at] == '\'') {
            value.kind = ScriptValue::TEXT;
            value.text = readText();
        } else if (consume("true")) {
            value.kind = ScriptValue::BOOLEAN;
            value.boolean = true;
        } else if (consume("false")) {
            value.kind = ScriptValue::BOOLEAN;
        } else {
            std::size_t length = 0;
            try {
                value.number = std::stod(text.substr(at, 32), &length);
            } catch (const std::logic_error&) {
                fail("a value");
            }
            at += length;
        }
        return value;
    }

    template <typename ReadItem>
    void readList(const char end, ReadItem&& readItem) {
        skipSpace();
        if (consume(std::string(1, end))) {
            return;
        }
        do {
            readItem();
        } while (consume(","));
        expect(std::string(1, end));
    }

    /// A single-quoted text, in which a backslash escapes a backslash or a quote.
    std::string readText() {
        expect("'");
        std::string result;
        while (at < text.size() && text[at] != '\'') {
            if (text[at] == '\\') {
                if (++at == text.size() || (text[at] != '\\' && text[at] != '\'')) {
                    fail("an escaped backslash or quote");
                }
            }
            result += text[at++];
        }
        expect("'");
        return result;
    }

    void skipSpace() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
    }

    bool consume(const std::string& token) {
        skipSpace();
        if (text.compare(at, token.size(), token) != 0) {
            return false;
        }
        at += token.size();
        return true;
    }

    void expect(const std::string& token) {
        if (!consume(token)) {
            fail("\"" + token + "\"");
        }
    }

    [[noreturn]] void fail(const std::string& wanted) const {
        throw std::runtime_error("expected " + wanted + " at " + std::to_string(at) + ": " + text.substr(at, 60));
    }

    std::string text;
    std::size_t at = 0;
};

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
const char* const CONTROL_KEYS[] = {"top", "left", "width", "height", "id", "text", "editable"};

class SettingsDocs : public RenderSetup {
protected:
    /// Exports into the folder and reads the data file back: an array of (picture, title, controls) for each rollout.
    static ScriptValue exportTo(const Io::Path& folder) {
        open();
        TamrixMax::getActive()->getParamDialog()->getTabManager()->exportSettingsDocs(folder);
        const Expected<Array<uint8_t>> bytes = Io::readBinaryFile(folder / u"3dsmax-settings-data.js");
        EXPECT_TRUE(bytes);
        std::string data = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
        EXPECT_TRUE(data.starts_with(BYTE_ORDER_MARK));
        // The base library's text files end their lines with CR LF.
        std::erase(data, '\r');
        return ScriptReader(data.substr(std::min(data.size(), BYTE_ORDER_MARK.size()))).readDeclaration("ROLLOUTS");
    }

    static std::vector<const ScriptValue*> controlsOf(const ScriptValue& rollouts) {
        std::vector<const ScriptValue*> controls;
        for (const ScriptValue& rollout : rollouts.items) {
            for (const ScriptValue& control : rollout.items.at(2).items) {
                controls.push_back(&control);
            }
        }
        return controls;
    }

    static std::vector<int> elementIds(const ScriptValue& rollouts) {
        std::vector<int> ids;
        for (const ScriptValue* const control : controlsOf(rollouts)) {
            ids.push_back(int((*control)["id"].number));
        }
        return ids;
    }
};

TEST_F(SettingsDocs, WritesTheDataFileAndAScreenshotOfEachDocumentedRollout) {
    const Io::Path folder = getDataFolder() / u"docs";
    Io::createDirs(folder);
    const ScriptValue rollouts = exportTo(folder);
    ASSERT_EQ(rollouts.kind, ScriptValue::ARRAY);

    std::vector<std::string> pictures;
    std::vector<std::string> titles;
    for (const ScriptValue& rollout : rollouts.items) {
        ASSERT_EQ(rollout.kind, ScriptValue::ARRAY);
        ASSERT_EQ(rollout.items.size(), 3u);
        EXPECT_EQ(rollout.items[0].kind, ScriptValue::TEXT);
        EXPECT_EQ(rollout.items[1].kind, ScriptValue::TEXT);
        pictures.push_back(rollout.items[0].text);
        titles.push_back(rollout.items[1].text);
        ASSERT_EQ(rollout.items[2].kind, ScriptValue::ARRAY);
    }
    // The solver and engine rollouts (9 to 13) are left out even when they are open.
    const int documented[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 14, 15, 16, 17};
    std::vector<std::string> expectedPictures;
    for (const int id : documented) {
        expectedPictures.push_back(std::to_string(id) + ".png");
    }
    EXPECT_THAT(pictures, testing::ElementsAreArray(expectedPictures));
    EXPECT_THAT(titles, testing::Not(testing::Contains("Photon Mapping")));
    EXPECT_EQ(rollouts.items[0].items[1].text, "General Settings");
    EXPECT_EQ(rollouts.items[2].items[1].text, "Postprocessing");

    std::vector<std::string> texts;
    for (const ScriptValue* const control : controlsOf(rollouts)) {
        ASSERT_EQ(control->kind, ScriptValue::OBJECT);
        std::vector<std::string> keys;
        for (const auto& [key, value] : control->members) {
            keys.push_back(key);
        }
        EXPECT_THAT(keys, testing::ElementsAreArray(CONTROL_KEYS));
        EXPECT_EQ((*control)["text"].kind, ScriptValue::TEXT);
        EXPECT_EQ((*control)["editable"].kind, ScriptValue::BOOLEAN);
        EXPECT_FALSE((*control)["editable"].boolean);
        texts.push_back((*control)["text"].text);
    }
    const auto anyText = [&](const std::function<bool(const std::string&)>& matches) {
        return std::any_of(texts.begin(), texts.end(), matches);
    };
    const auto containing = [](const std::string& part) {
        return [part](const std::string& text) { return text.find(part) != std::string::npos; };
    };
    // Quotes become entities, line breaks break lines; the file's own quotes and backslashes are escaped in it.
    EXPECT_TRUE(anyText(containing("To use a docked VFB, change one of the 3ds Max viewports to &quot;Extended->Tamrix "
                                   "Interactive&quot;.")));
    EXPECT_TRUE(anyText(containing("the image, creating a noise-free image considerably faster")));
    EXPECT_TRUE(anyText(containing("(with no guarantees of image quality).<br/><br/>Set to 0:0:0")));
    EXPECT_TRUE(anyText(containing("replaced after rendering with its denoised version. You can then use the 'Denoise "
                                   "Blend'")));
    // After a setting's help, its script name and its range.
    const std::regex bounds(".*<div class=\"maxscript\">MAXScript name: [a-z]+_[A-Za-z_]+ \\([^)]*\\)\\.</div>"
                            "<div class=\"bounds\">Minimum value: -?[0-9.e+]+, maximum value: -?[0-9.e+]+\\.</div>");
    EXPECT_TRUE(anyText([&](const std::string& text) { return std::regex_match(text, bounds); }));

    // Every rollout is collapsed afterwards; each picture is the rollout as it looked.
    for (const int id : documented) {
        const Io::Path png = folder / (toStr(id) + u".png");
        ASSERT_TRUE(Io::fileExists(png)) << id;
        BitmapImpl<Rgb, COLUMN_ORDER> picture;
        loadImage(png, picture);
        EXPECT_GT(picture.size().x, 200) << id;
        EXPECT_GT(picture.size().y, 20) << id;
        if (const char* const shots = std::getenv("TAMRIX_SCREENSHOTS")) {
            saveImage(Io::Path(String::fromUtf8(shots)) / (u"settingsdocs-" + toStr(id) + u".png"),
                      RgbBitmapIterator<COLUMN_ORDER>(picture), true);
        }
    }
    for (Abstract::Rollout* const rollout : TamrixMax::getActive()->getParamDialog()->getOpenRollouts()) {
        IRollupWindow& rollup = *dialog()->GetPage(rollout->getPage() - 1)->GetRollupWindow();
        const int panel = rollup.GetPanelIndex(rollout->getHwnd());
        // Those without a title bar cannot be collapsed by the user, but are collapsed all the same.
        EXPECT_FALSE(rollup.IsPanelOpen(panel)) << MSTR(rollout->getTitle().cStr()).ToUTF8();
    }

    // The numbers of the controls go on where the last export stopped.
    const std::vector<int> first = elementIds(rollouts);
    ASSERT_FALSE(first.empty());
    for (std::size_t i = 1; i < first.size(); ++i) {
        EXPECT_EQ(first[i], first[i - 1] + 1);
    }
    const std::vector<int> second = elementIds(exportTo(folder));
    ASSERT_EQ(second.size(), first.size());
    EXPECT_EQ(second.front(), first.back() + 1);
}

TEST_F(SettingsDocs, DrawsBothArrowsOfEverySpinnerAlsoBelowTheVisiblePart) {
    const Io::Path folder = getDataFolder() / u"docs";
    Io::createDirs(folder);
    const ScriptValue rollouts = exportTo(folder);
    // A spinner's arrows are a control of their own, 13 by 20 pixels; the entries place them one pixel up and left.
    constexpr int ARROWS_WIDTH = 13;
    constexpr int ARROWS_HEIGHT = 20;
    // Of the edit field at the arrows' left.
    constexpr int FIELD_WIDTH = 62;
    int checked = 0;
    int belowTheView = 0;
    for (const ScriptValue& rollout : rollouts.items) {
        const std::string& name = rollout.items.at(0).text;
        BitmapImpl<Rgb, COLUMN_ORDER> picture;
        loadImage(folder / String::fromUtf8(name), picture);
        for (const ScriptValue& control : rollout.items.at(2).items) {
            if (control["width"].number != ARROWS_WIDTH || control["height"].number != ARROWS_HEIGHT) {
                continue;
            }
            const int top = int(control["top"].number) + 1;
            const int left = int(control["left"].number) + 1;
            ASSERT_LE(top + ARROWS_HEIGHT, picture.size().y);
            ASSERT_GE(left, FIELD_WIDTH);
            const auto colorsIn = [&](const int x0, const int y0, const int width, const int height) {
                std::set<std::tuple<float, float, float>> colors;
                for (int x = x0; x < x0 + width; ++x) {
                    for (int y = y0; y < y0 + height; ++y) {
                        const Rgb color = picture[Pixel(x, y)];
                        colors.emplace(color.r, color.g, color.b);
                    }
                }
                return colors.size();
            };
            // A spinner that the rollout hides leaves its field blank as well.
            if (colorsIn(left - FIELD_WIDTH, top, FIELD_WIDTH, ARROWS_HEIGHT) < 3) {
                continue;
            }
            // Each arrow is drawn on a face within a frame: its half has several colours.
            for (const int half : {0, ARROWS_HEIGHT / 2}) {
                EXPECT_GE(colorsIn(left, top + half, ARROWS_WIDTH, ARROWS_HEIGHT / 2), 3)
                    << name << " at " << left << ", " << top + half;
            }
            ++checked;
            belowTheView += top > picture.size().y / 2;
        }
    }
    EXPECT_GT(checked, 40);
    EXPECT_GT(belowTheView, 5);
}

TEST(SettingsDocsReader, RefusesWhatIsNotTheDataFilesScript) {
    const std::string broken[] = {
        "var ROLLOUTS = Array('a.png', 'b',Array(\n))",    // no semicolon
        "var ROLLOUTS = Array('it\\s');",                  // a backslash that escapes nothing
        "var ROLLOUTS = Array('open);",                    // a text that does not end
        "var ROLLOUTS = Array({ 'top' 1 });",              // no colon
        "var ROLLOUTS = Array(1, 2); var MORE = Array();", // more than the declaration
    };
    for (const std::string& text : broken) {
        EXPECT_THROW(ScriptReader(text).readDeclaration("ROLLOUTS"), std::runtime_error) << text;
    }
    const ScriptValue value =
        ScriptReader("var ROLLOUTS = Array({ 'text': 'it\\'s a \\\\', 'editable': false, 'top': -2 });")
            .readDeclaration("ROLLOUTS");
    EXPECT_EQ(value.items.at(0)["text"].text, "it's a \\");
    EXPECT_FALSE(value.items.at(0)["editable"].boolean);
    EXPECT_EQ(value.items.at(0)["top"].number, -2.);
}

} // namespace
} // namespace Testing
