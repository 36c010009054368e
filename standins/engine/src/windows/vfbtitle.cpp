#include "standins/engine/src/windows/wxvfb.h"

#include <engine/framebuffer.h>
#include <engine/settings.h>
#include <engine/statistics.h>

#include <cstdio>

namespace Tamrix {

namespace {

/// The sequences of the title, as `WxVfbImpl::getTitle` fills them in.
constexpr std::pair<const char16_t*, const char16_t*> TITLE_SEQUENCES[] = {
    {u"%w", u"width of the picture in pixels"},
    {u"%h", u"height of the picture in pixels"},
    {u"%p", u"passes rendered"},
    {u"%t", u"time spent rendering"},
    {u"%c", u"the channel shown"},
    {u"%%", u"a percent sign"},
};

} // namespace

String getVfbTitlePlaceHolderHelp(const String& beforeSequence, const String& afterSequence, const String& afterLine) {
    String help;
    for (const auto& [sequence, meaning] : TITLE_SEQUENCES) {
        help += beforeSequence + sequence + afterSequence + meaning + afterLine;
    }
    return help;
}

namespace Engine {
namespace {

constexpr double MILLISECONDS_PER_SECOND = 1000.;

/// Seconds with one decimal, as the title and the status line show a render's time.
String formatSeconds(const std::int64_t milliseconds) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", double(milliseconds) / MILLISECONDS_PER_SECOND);
    return String::fromUtf8(text);
}

} // namespace

String WxVfbImpl::getTitle() const {
    const String pattern = settings.getString(Prop::VFB_TITLE);
    const Pixel size = frameBuffer.getSize();
    String title;
    for (int i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u'%' || i + 1 == pattern.size()) {
            title += pattern[i];
            continue;
        }
        switch (pattern[++i]) {
        case u'%':
            title += u"%";
            break;
        case u'w':
            title += toStr(size.x);
            break;
        case u'h':
            title += toStr(size.y);
            break;
        case u'p':
            title += toStr(statistics.getCounter(StatCounter::PASSES));
            break;
        case u't':
            title += formatSeconds(statistics.getPhaseTime(RenderPhase::RENDERING));
            break;
        case u'c':
            title += getChannelName(frameBuffer.getDisplayedChannel());
            break;
        default:
            // An unknown sequence stays as it is written.
            title += u"%";
            title += pattern[i];
        }
    }
    return title;
}

String WxVfbImpl::describePicture() const {
    const Pixel size = frameBuffer.getSize();
    return toStr(size.x) + u" x " + toStr(size.y) + u", " + toStr(statistics.getCounter(StatCounter::PASSES)) +
           u" passes, " + formatSeconds(statistics.getPhaseTime(RenderPhase::RENDERING)) + u" s";
}

} // namespace Engine
} // namespace Tamrix
