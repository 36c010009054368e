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

#include <cstdlib>
#include <regex>
#include <set>
#include <tuple>

using namespace Tamrix;

namespace Testing {
namespace {

class SettingsDocs : public RenderSetup {
protected:
    static std::string exportTo(const Io::Path& folder) {
        open();
        TamrixMax::getActive()->getParamDialog()->getTabManager()->exportSettingsDocs(folder);
        const Expected<Array<uint8_t>> bytes = Io::readBinaryFile(folder / u"3dsmax-settings-data.js");
        EXPECT_TRUE(bytes);
        std::string data = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
        // The base library's text files end their lines with CR LF.
        std::erase(data, '\r');
        return data;
    }

    static std::vector<int> elementIds(const std::string& data) {
        std::vector<int> ids;
        const std::regex id("'id': ([0-9]+),");
        for (auto match = std::sregex_iterator(data.begin(), data.end(), id); match != std::sregex_iterator();
             ++match) {
            ids.push_back(std::stoi((*match)[1]));
        }
        return ids;
    }
};

TEST_F(SettingsDocs, WritesTheDataFileAndAScreenshotOfEachDocumentedRollout) {
    const Io::Path folder = getDataFolder() / u"docs";
    Io::createDirs(folder);
    const std::string data = exportTo(folder);
    EXPECT_TRUE(data.starts_with("\xEF\xBB\xBF"
                                 "var ROLLOUTS = Array(\n"));
    EXPECT_TRUE(data.ends_with("\n)));")) << data.substr(data.size() - std::min<std::size_t>(data.size(), 200));
    EXPECT_NE(data.find("Array('0.png', 'General Settings',Array(\n    { 'top': "), std::string::npos);
    EXPECT_NE(data.find("Array('2.png', 'Postprocessing',Array("), std::string::npos);
    // The solver and engine rollouts are left out even when they are open.
    EXPECT_EQ(data.find("'9.png'"), std::string::npos);
    EXPECT_EQ(data.find("Photon Mapping"), std::string::npos);

    // A tooltip with quotes and line breaks, then the setting's script name and its range.
    EXPECT_NE(data.find("To use a docked VFB, change one of the 3ds Max viewports to &quot;Extended->Tamrix "
                        "Interactive&quot;."),
              std::string::npos);
    EXPECT_NE(data.find("the image, creating a noise-free image considerably faster"), std::string::npos);
    EXPECT_NE(data.find("(with no guarantees of image quality).<br/><br/>Set to 0:0:0"), std::string::npos);
    EXPECT_NE(data.find("replaced after rendering with its denoised version. You can then use the \\'Denoise Blend\\'"),
              std::string::npos);
    const std::regex bounds("<div class=\"maxscript\">MAXScript name: [a-z]+_[A-Za-z_]+ \\([^)]*\\)\\.</div>"
                            "<div class=\"bounds\">Minimum value: -?[0-9.e+]+, maximum value: -?[0-9.e+]+\\.</div>");
    EXPECT_TRUE(std::regex_search(data, bounds));

    // Every rollout is collapsed afterwards; each picture is the rollout as it looked.
    for (const int id : {0, 1, 2, 3, 4, 5, 6, 14, 15, 17}) {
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
    const std::vector<int> first = elementIds(data);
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
    const std::string data = exportTo(folder);
    // A spinner's arrows are a control of their own, 13 by 20 pixels; the entries place them one pixel up and left.
    const std::regex rollout("Array\\('([0-9]+)\\.png'");
    const std::regex arrows("'top': ([0-9]+), 'left': ([0-9]+), 'width': 13, 'height': 20,");
    constexpr int ARROWS_WIDTH = 13;
    constexpr int ARROWS_HEIGHT = 20;
    // Of the edit field at the arrows' left.
    constexpr int FIELD_WIDTH = 62;
    int checked = 0;
    int belowTheView = 0;
    for (auto found = std::sregex_iterator(data.begin(), data.end(), rollout); found != std::sregex_iterator();
         ++found) {
        BitmapImpl<Rgb, COLUMN_ORDER> picture;
        loadImage(folder / (String::fromUtf8((*found)[1].str()) + u".png"), picture);
        const auto end =
            std::next(found) == std::sregex_iterator() ? data.end() : data.begin() + std::next(found)->position();
        for (auto entry = std::sregex_iterator(data.begin() + found->position(), end, arrows);
             entry != std::sregex_iterator(); ++entry) {
            const int top = std::stoi((*entry)[1]) + 1;
            const int left = std::stoi((*entry)[2]) + 1;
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
                    << (*found)[1] << ".png at " << left << ", " << top + half;
            }
            ++checked;
            belowTheView += top > picture.size().y / 2;
        }
    }
    EXPECT_GT(checked, 40);
    EXPECT_GT(belowTheView, 5);
}

} // namespace
} // namespace Testing
