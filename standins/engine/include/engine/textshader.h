#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/math/vector2.h"

#include <engine/api.h>

namespace Tamrix {

class IShadeContext;

/// Text in the top left corner of the picture, white over black unless other colours are given. The text is set before
/// rendering; evaluating it is safe on all render threads at once.
class TAMRIXCORE_API TextShader {
public:
    /// In pixels.
    static constexpr float LINE_HEIGHT = 14.f;
    static constexpr float MARGIN = 3.f;

    TextShader() = default;
    /// The ink colour, the colour around the text, and the height of a line in pixels.
    TextShader(const String& text, const Rgb& ink, const Rgb& background, int lineHeight);

    void setText(const String& newText);
    const String& getText() const { return text; }

    /// By where the shaded point lies in the picture; the alpha lane is 1.
    Rgb eval(const IShadeContext& context) const;

    /// Ink at a position in pixels from the top left corner, from 0 to 1.
    float getInk(Vector2 fromTopLeft) const;

private:
    struct Segment {
        Vector2 from;
        Vector2 to;
    };

    String text;
    Rgb ink = Rgb::WHITE;
    Rgb background = Rgb::BLACK;
    float lineHeight = LINE_HEIGHT;
    /// In pixels from the top left corner.
    Stack<Segment> segments;
    Vector2 extent;
};

} // namespace Tamrix
