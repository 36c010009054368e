#include "standins/engine/src/framebuffer/renderstamp.h"

#include <engine/renderstamp.h>

#include "tamrixlib/containers/stringutils.h"
#include "tamrixlib/platform/systeminfo.h"
#include "tamrixlib/ui/linefontrenderer.h"

#include <engine/library.h>
#include <engine/statistics.h>

#include <thread>

namespace Tamrix::Engine {
namespace {

constexpr float LINE_HEIGHT = 14.f;
constexpr int MARGIN = 3;
constexpr float STROKE_REACH = 1.1f;
/// The whole pixels beyond the ends of a stroke that its reach touches.
constexpr int STROKE_MARGIN = 2;
constexpr std::int64_t MILLISECONDS_PER_SECOND = 1000;
/// How much of the picture shows through behind the text.
constexpr float BACKDROP_TRANSPARENCY = 0.1f;

std::int64_t renderingTime(const Statistics& statistics) {
    return statistics.getPhaseTime(RenderPhase::RENDERING);
}

struct Sequence {
    const char16_t* text;
    String (*valueOf)(const Statistics&);
    const char16_t* meaning;
};

/// A sequence comes before those that are its beginning.
constexpr Sequence SEQUENCES[] = {
    {u"%ptp", [](const Statistics& s) { return Str::getTime(s.getTotalTime() - renderingTime(s)); },
     u"time spent before the first pass (scene preparation)"},
    {u"%pt", [](const Statistics& s) { return Str::getTime(s.getTotalTime()); }, u"total render time"},
    {u"%pp", [](const Statistics& s) { return toStr(s.getCounter(StatCounter::PASSES)); }, u"passes rendered"},
    {u"%pr",
     [](const Statistics& s) {
         return toStr(s.getCounter(StatCounter::RAYS) * MILLISECONDS_PER_SECOND / (renderingTime(s) + 1));
     },
     u"rays traced per second"},
    {u"%ct", [](const Statistics&) { return toStr(std::thread::hardware_concurrency()); }, u"number of CPU threads"},
    {u"%bn", [](const Statistics&) { return Library::getLibVersion(); }, u"version of the renderer"},
    {u"%i", [](const Statistics&) { return getComputerName(); }, u"name of the computer"},
};

void drawStroke(const Vector2 from, const Vector2 to, BitmapImpl<float>& ink) {
    const Vector2 way = to - from;
    const Pixel low(int(std::min(from.x, to.x)) - STROKE_MARGIN, int(std::min(from.y, to.y)) - STROKE_MARGIN);
    const Pixel high(int(std::max(from.x, to.x)) + STROKE_MARGIN + 1, int(std::max(from.y, to.y)) + STROKE_MARGIN + 1);
    const Bucket near = Bucket{low, high}.intersect({Pixel::ZERO, ink.size()});
    for (int y = near.min.y; y < near.max.y; ++y) {
        for (int x = near.min.x; x < near.max.x; ++x) {
            const Vector2 offset = Vector2(float(x) + 0.5f, float(y) + 0.5f) - from;
            const float along = saturate(dot(offset, way) / std::max(lengthSquared(way), 1e-6f));
            ink(x, y) = std::max(ink(x, y), saturate(STROKE_REACH - distance(offset, way * along)));
        }
    }
}

} // namespace

String expandRenderStamp(String format, const Statistics& statistics) {
    for (const Sequence& sequence : SEQUENCES) {
        if (format.contains(sequence.text)) {
            format.replaceAll(sequence.text, sequence.valueOf(statistics));
        }
    }
    return format;
}

} // namespace Tamrix::Engine

namespace Tamrix {

String getRenderStampPlaceHolderHelp(const String& beforeSequence, const String& afterSequence,
                                     const String& afterLine) {
    String help;
    for (const Engine::Sequence& sequence : Engine::SEQUENCES) {
        help += beforeSequence + sequence.text + afterSequence + sequence.meaning + afterLine;
    }
    return help;
}

} // namespace Tamrix

namespace Tamrix::Engine {

void drawRenderStamp(const String& text, const int pictureWidth, const Bucket& area, BitmapImpl<Rgb>& part) {
    const LineFontRenderer::LineFont& font = LineFontRenderer::getFont();
    const Vector2 extent = LineFontRenderer::getTextBounds(text, font) * LINE_HEIGHT;
    const Pixel size(std::min(int(extent.x) + 2 * MARGIN, pictureWidth), int(-extent.y) + MARGIN);
    const Bucket box{{pictureWidth - size.x, 0}, {pictureWidth, size.y}};
    const Bucket visible = box.intersect(area);
    if (text.isEmpty() || visible.isEmpty()) {
        return;
    }

    BitmapImpl<float> ink(size);
    ink.fill(0.f);
    const Vector2 origin(float(MARGIN), float(size.y) + 0.5f);
    LineFontRenderer::drawText(text, font, [&](const Vector2 from, const Vector2 to) {
        drawStroke(origin + from * LINE_HEIGHT, origin + to * LINE_HEIGHT, ink);
    });
    for (Pixel at = visible.min; at.y < visible.max.y; ++at.y) {
        for (at.x = visible.min.x; at.x < visible.max.x; ++at.x) {
            Rgb& pixel = part[at - area.min];
            // Squared, because the picture is linear and will be seen through a gamma.
            pixel = lerp(saturate(pixel) * BACKDROP_TRANSPARENCY, Rgb::WHITE, sqr(ink[at - box.min])).withAlpha(1.f);
        }
    }
}

} // namespace Tamrix::Engine
