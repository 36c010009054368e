#include "standins/engine/src/windows/vfbframe.h"
#include "standins/engine/src/windows/wxvfb.h"

#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/standardpaths.h"

#include <engine/logger.h>
#include <engine/renderstate.h>
#include <engine/settings.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace Tamrix {

Io::Path WxVfb::getHistoryFolder() {
    return Io::StandardPaths::tamrixData().valueOr(Io::Path(u".")) / u"history";
}

namespace Engine {
namespace {

constexpr std::int64_t BYTES_PER_MEGABYTE = 1024 * 1024;
constexpr const char16_t* HISTORY_EXTENSION = u"txr";

/// A name that sorts in the order in which the renders ended: the time in milliseconds, padded to a fixed width.
String historyFileName() {
    char stamp[32];
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    std::snprintf(stamp, sizeof(stamp), "%013lld", static_cast<long long>(now.count()));
    return u"render-" + String::fromUtf8(stamp) + u"." + HISTORY_EXTENSION;
}

} // namespace

Stack<Io::Path> WxVfbImpl::getHistory() const {
    Stack<Io::Path> files = Io::getFiles(getHistoryFolder(), {}, {String(HISTORY_EXTENSION)});
    std::ranges::sort(files, [](const Io::Path& a, const Io::Path& b) { return a.genericStr() < b.genericStr(); });
    return files;
}

void WxVfbImpl::addToHistory(Abstract::Logger& logger) {
    const Io::Path folder = getHistoryFolder();
    Io::createDirs(folder);
    const Io::Path file = Io::getUniqueFileName(folder / historyFileName());
    if (!saveRenderState(frameBuffer, file)) {
        logger.log({LogLevel::WARNING,
                    u"The render was not added to the history: " + file.shownStr() + u" cannot be written."});
        return;
    }
    // The oldest go first, and the newest always stays, however large it is.
    const std::int64_t budget = std::int64_t(settings.getInt(Prop::VFB_HISTORY_MAX_SIZE)) * BYTES_PER_MEGABYTE;
    const Stack<Io::Path> history = getHistory();
    std::int64_t total = 0;
    for (const Io::Path& kept : history) {
        total += std::max<std::int64_t>(0, Io::fileSize(kept));
    }
    for (int i = 0; i + 1 < history.size() && total > budget; ++i) {
        total -= std::max<std::int64_t>(0, Io::fileSize(history[i]));
        Io::removeFile(history[i]);
    }
    if (frame) {
        frame->showHistory();
    }
}

} // namespace Engine
} // namespace Tamrix
