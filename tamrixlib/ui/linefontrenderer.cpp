#include "tamrixlib/ui/linefontrenderer.h"

#include "tamrixlib/ui/hersheysimplex.h"

#include <algorithm>

namespace Tamrix {

namespace {

using Glyph = LineFontRenderer::Glyph;
using LineFont = LineFontRenderer::LineFont;

constexpr char FIRST_CODE = ' ';
constexpr float UNITS_PER_LINE = 32.f;
constexpr int BASELINE = 9;
constexpr int DESCENT = 7;

struct Spacing {
    char code;
    /// From the origin to the leftmost point.
    float bearing;
    float advance;
};

/// These are spaced by hand. All others keep half of the room that the Hershey font leaves on each side.
constexpr Spacing HAND_SPACED[] = {
    {' ', 0.f, 0.6875f},     {'!', 0.0566f, 0.1747f}, {'\'', 0.0135f, 0.0894f}, {'0', 0.0326f, 0.5058f},
    {'A', 0.0164f, 0.5282f}, {'l', 0.066f, 0.1269f},  {'m', 0.063f, 0.8135f},
};

Glyph decodeGlyph(const char code) {
    const std::string_view letters = Detail::HERSHEY_SIMPLEX[code - FIRST_CODE];
    const auto numberAt = [letters](const std::size_t index) { return static_cast<float>(letters[index] - 'R'); };
    const float leftEdge = numberAt(0) / UNITS_PER_LINE;
    const float rightEdge = numberAt(1) / UNITS_PER_LINE;

    Glyph glyph;
    float leftmost = rightEdge;
    float rightmost = leftEdge;
    for (std::size_t i = 2; i < letters.size(); i += 2) {
        if (glyph.strokes.isEmpty() || letters[i] == ' ') {
            glyph.strokes.emplace();
        }
        if (letters[i] != ' ') {
            const Vector2 point = Vector2(numberAt(i), BASELINE - numberAt(i + 1)) / UNITS_PER_LINE;
            glyph.strokes.back().push(point);
            leftmost = std::min(leftmost, point.x);
            rightmost = std::max(rightmost, point.x);
        }
    }

    Spacing spacing = {code, (leftmost - leftEdge) / 2.f, (rightmost - leftmost + rightEdge - leftEdge) / 2.f};
    if (const Spacing* byHand = std::ranges::find(HAND_SPACED, code, &Spacing::code); byHand != std::end(HAND_SPACED)) {
        spacing = *byHand;
    }
    glyph.advance = spacing.advance;
    for (LineFontRenderer::Stroke& stroke : glyph.strokes) {
        for (Vector2& point : stroke) {
            point.x += spacing.bearing - leftmost;
        }
    }
    return glyph;
}

struct BuiltInFont : LineFont {
    BuiltInFont() {
        height = -DESCENT / UNITS_PER_LINE;
        for (std::size_t i = 0; i < storage.size(); ++i) {
            storage[i] = decodeGlyph(static_cast<char>(FIRST_CODE + i));
            glyphs[FIRST_CODE + i] = &storage[i];
        }
    }

    std::array<Glyph, std::size(Detail::HERSHEY_SIMPLEX)> storage;
};

/// Visits each glyph with its origin, and answers the last baseline.
template <typename TVisitor>
float forEachGlyph(const String& text, const LineFont& font, const TVisitor& visit) {
    Vector2 pen(0.f, -1.f);
    for (const char16_t code : text) {
        if (code == u'\n') {
            pen = Vector2(0.f, pen.y - 1.f);
        } else if (const Glyph* glyph = code < font.glyphs.size() ? font.glyphs[code] : nullptr) {
            visit(*glyph, pen);
            pen.x += glyph->advance;
        }
    }
    return pen.y;
}

} // namespace

const LineFont& LineFontRenderer::getFont() {
    static const BuiltInFont font;
    return font;
}

void LineFontRenderer::drawText(const String& text, const LineFont& font,
                                const Function<void(Vector2, Vector2)>& segment) {
    forEachGlyph(text, font, [&](const Glyph& glyph, const Vector2 origin) {
        for (const Stroke& stroke : glyph.strokes) {
            for (int i = 1; i < stroke.size(); ++i) {
                segment(origin + stroke[i - 1], origin + stroke[i]);
            }
        }
    });
}

Vector2 LineFontRenderer::getTextBounds(const String& text, const LineFont& font) {
    if (text.isEmpty()) {
        return Vector2::ZERO;
    }
    float width = 0.f;
    const float lastBaseline = forEachGlyph(text, font, [&](const Glyph& glyph, const Vector2 origin) {
        width = std::max(width, origin.x + glyph.advance);
    });
    return {width, lastBaseline + font.height};
}

} // namespace Tamrix
