#include "tamrixlib/ui/fontrenderer.h"
#include "tamrixlib/ui/linefontrenderer.h"

#include <windows/toolkitstartup.h>

#include <gmock/gmock.h>
#include <numeric>

namespace Tamrix {
namespace {

using testing::FloatNear;
using testing::Pointwise;

/// Four numbers for each segment.
std::vector<float> segmentsOf(const String& text) {
    std::vector<float> numbers;
    LineFontRenderer::drawText(text, LineFontRenderer::getFont(), [&](const Vector2 from, const Vector2 to) {
        numbers.insert(numbers.end(), {from.x, from.y, to.x, to.y});
    });
    return numbers;
}

TEST(LineFont, DrawsKnownGlyphsAndSkipsUnknownOnes) {
    const std::pair<String, std::vector<float>> cases[] = {
        {"A", {0.266f, -0.344f, 0.016f, -1.f, 0.266f, -0.344f, 0.516f, -1.f, 0.11f, -0.781f, 0.423f, -0.781f}},
        {u"l\u00E9\tl", {0.066f, -0.344f, 0.066f, -1.f, 0.193f, -0.344f, 0.193f, -1.f}},
        {" \nl", {0.066f, -1.344f, 0.066f, -2.f}},
    };
    for (const auto& [text, numbers] : cases) {
        EXPECT_THAT(segmentsOf(text), Pointwise(FloatNear(0.0006f), numbers)) << text;
    }
}

TEST(LineFont, BoundsCoverTheWidestLineAndTheDescenders) {
    const auto& font = LineFontRenderer::getFont();
    EXPECT_EQ(LineFontRenderer::getTextBounds("", font), Vector2(0.f, 0.f));
    EXPECT_EQ(LineFontRenderer::getTextBounds("l", font), Vector2(0.1269f, -1.21875f));
    EXPECT_EQ(LineFontRenderer::getTextBounds("l\n  \n", font), Vector2(1.375f, -3.21875f));
}

TEST(LineFont, EveryPrintableCodeHasAGlyphWithinTheFontsBox) {
    const auto& font = LineFontRenderer::getFont();
    for (int code = 0; code < 128; ++code) {
        SCOPED_TRACE(code);
        const LineFontRenderer::Glyph* glyph = font.glyphs[code];
        ASSERT_EQ(glyph != nullptr, code >= 32);
        if (code > 32) {
            EXPECT_TRUE(glyph->advance >= 0.0894f && glyph->advance <= 0.8135f) << glyph->advance;
            EXPECT_FALSE(glyph->strokes.isEmpty());
            for (const LineFontRenderer::Stroke& stroke : glyph->strokes) {
                EXPECT_TRUE(std::ranges::all_of(stroke, [](const Vector2 point) {
                    return point.x >= -0.011f && point.x <= 0.751f && point.y >= -0.21875f && point.y <= 0.78125f;
                }));
            }
        }
    }
}

TEST(TextAlign, OffsetsLeadFromTheAnchorToTheOrigin) {
    EXPECT_EQ((TextAlign{1, 1}.getOffset({10, 7})), Pixel(-5, -3));
    TextAlign align = {0, 2};
    EXPECT_EQ(align.getOffset({10, 7}), Pixel(-10, 0));
    align.flip(TextAlign::Direction::HORIZONTAL);
    align.flip(TextAlign::Direction::VERTICAL);
    EXPECT_EQ(align.getOffset({10, 7}), Pixel(0, -7));
}

float inkInRows(const BitmapImpl<float>& picture, const int first, const int end) {
    return std::accumulate(&picture(0, first), &picture(0, first) + (end - first) * picture.width(), 0.f,
                           [](const float sum, const float value) { return sum + 1.f - value; });
}

TEST(FontRenderer, DrawsBlackOnWhiteWithTheBottomRowFirst) {
    ASSERT_TRUE(StartToolkit());
    FontRenderer renderer(30, FontWeight::NORMAL, Rgb::WHITE, Rgb::BLACK);
    const BitmapImpl<float> normal = renderer.renderFont("T", {3, 4});
    const int height = normal.height();
    EXPECT_EQ(normal.size(), renderer.getTextExtent("T") + Pixel(6, 8));
    EXPECT_EQ(inkInRows(normal, 0, 4), 0.f);
    EXPECT_GT(inkInRows(normal, height / 2, height), 1.5f * inkInRows(normal, 0, height / 2));
    EXPECT_TRUE(std::ranges::any_of(normal, [](const float value) { return value > 0.f && value < 1.f; }))
        << "the edges are smoothed";

    renderer.setFont(30, FontWeight::BOLD, FontAntialiasing::OFF);
    const BitmapImpl<float> bold = renderer.renderFont("T", {3, 4});
    EXPECT_GT(inkInRows(bold, 0, bold.height()), 1.2f * inkInRows(normal, 0, height));
    EXPECT_TRUE(std::ranges::all_of(bold, [](const float value) { return value == 0.f || value == 1.f; }));
}

TEST(FontRenderer, AnEmptyTextLeavesOnlyItsMargin) {
    ASSERT_TRUE(StartToolkit());
    EXPECT_TRUE(FontRenderer().renderFont("", {0, 0}).isEmpty());
    const BitmapImpl<float> margin = FontRenderer().renderFont("", {2, 0});
    ASSERT_EQ(margin.width(), 4);
    EXPECT_EQ(inkInRows(margin, 0, margin.height()), 0.f);
}

} // namespace
} // namespace Tamrix
