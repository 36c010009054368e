#include <engine/textshader.h>

#include "tamrixlib/ui/linefontrenderer.h"

#include <engine/shadecontext.h>

namespace Tamrix {
namespace {

/// How far from its centre line a stroke still inks, in pixels.
constexpr float STROKE_REACH = 1.1f;

float distanceToSegment(const Vector2 point, const Vector2 from, const Vector2 to) {
    const Vector2 way = to - from;
    const float along = saturate(dot(point - from, way) / std::max(lengthSquared(way), 1e-6f));
    return distance(point - from, way * along);
}

} // namespace

TextShader::TextShader(const String& text, const Rgb& ink, const Rgb& background, const int lineHeight)
    : ink(ink), background(background), lineHeight(float(std::max(lineHeight, 1))) {
    setText(text);
}

void TextShader::setText(const String& newText) {
    text = newText;
    segments.clear();
    const LineFontRenderer::LineFont& font = LineFontRenderer::getFont();
    const Vector2 origin(MARGIN, MARGIN);
    // The font's y runs upwards, the picture's rows here run downwards.
    const auto toPixels = [&](const Vector2 at) { return origin + Vector2(at.x, -at.y) * lineHeight; };
    LineFontRenderer::drawText(text, font, [&](const Vector2 from, const Vector2 to) {
        segments.push({toPixels(from), toPixels(to)});
    });
    const Vector2 bounds = LineFontRenderer::getTextBounds(text, font);
    extent = origin + Vector2(bounds.x, -bounds.y) * lineHeight + Vector2(STROKE_REACH);
}

float TextShader::getInk(const Vector2 fromTopLeft) const {
    if (fromTopLeft.x < 0.f || fromTopLeft.y < 0.f || fromTopLeft.x > extent.x || fromTopLeft.y > extent.y) {
        return 0.f;
    }
    float ink = 0.f;
    for (const Segment& segment : segments) {
        ink = std::max(ink, saturate(STROKE_REACH - distanceToSegment(fromTopLeft, segment.from, segment.to)));
    }
    return ink;
}

Rgb TextShader::eval(const IShadeContext& context) const {
    const Vector2 position = context.getImagePosition();
    const float height = float(context.getImageSize().y);
    // Squared, because the picture is linear and will be seen through a gamma.
    const float amount = sqr(getInk({position.x, height - position.y}));
    return (background * (1.f - amount) + ink * amount).withAlpha(1.f);
}

} // namespace Tamrix
