#pragma once

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/math/vector2.h"
#include "tamrixlib/utility/function.h"

#include <array>

namespace Tamrix {

/// Turns ASCII text into line segments, for labels in the viewports. Lengths are in lines, with y upwards.
class TAMRIXLIB_API LineFontRenderer {
public:
    /// A polyline, relative to its glyph's origin on the baseline.
    using Stroke = Stack<Vector2>;

    struct Glyph {
        /// The distance to the next glyph's origin.
        float advance = 0.f;
        Stack<Stroke> strokes;
    };

    struct LineFont {
        /// How far the descenders reach: a negative number.
        float height = 0.f;
        /// By character code; null where there is none.
        std::array<const Glyph*, 128> glyphs = {};
    };

    static const LineFont& getFont();

    /// Reports each straight piece. The text hangs below the origin: its first baseline lies at y = -1.
    static void drawText(const String& text, const LineFont& font, const Function<void(Vector2, Vector2)>& segment);

    /// The width of the widest line, and the lowest y of the text.
    static Vector2 getTextBounds(const String& text, const LineFont& font);
};

} // namespace Tamrix
