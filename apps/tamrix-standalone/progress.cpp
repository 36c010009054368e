#include "progress.h"

#include <engine/statistics.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace TamrixStandalone {
namespace {

using namespace Tamrix;

constexpr const char* CLEAR_LINE = "\r\x1b[K";
/// Without a terminal, a log would otherwise fill with a line for every pass of a fast render.
constexpr auto LOG_INTERVAL = std::chrono::seconds(10);

/// The pass under way, until the render has reached its limit: then the last pass is the one that is done.
std::string title(const Statistics& statistics, const RenderState& state) {
    if (state.phase != RenderPhase::RENDERING) {
        return "Preparing the scene";
    }
    const std::int64_t done = statistics.getCounter(StatCounter::PASSES);
    return "Rendering pass " + std::to_string(state.progress < 1.f ? done + 1 : std::max<std::int64_t>(done, 1));
}

/// The part before the share, which says whether a line without a terminal is news.
std::string withoutShare(const std::string& line) {
    const std::size_t blank = line.rfind(' ');
    return line.ends_with('%') && blank != line.npos ? line.substr(0, blank) : line;
}

} // namespace

std::string progressLine(const Statistics& statistics) {
    const RenderState state = statistics.getRenderState();
    const int percent = int(std::clamp(state.progress, 0.f, 1.f) * 100.f);
    return title(statistics, state) + (state.progress > 0.f ? " " + std::to_string(percent) + "%" : "");
}

ProgressLines::ProgressLines() : isTerminal(isatty(STDERR_FILENO)) {}

ProgressLines::~ProgressLines() {
    if (isTerminal && !shown.empty()) {
        std::fprintf(stderr, "%s", CLEAR_LINE);
    }
}

void ProgressLines::show(const Statistics& statistics) {
    const std::string line = progressLine(statistics);
    if (isTerminal) {
        if (line != shown) {
            std::fprintf(stderr, "%s%s", CLEAR_LINE, line.c_str());
            shown = line;
        }
        return;
    }
    const Clock::time_point now = Clock::now();
    const std::string news = withoutShare(line);
    if (lastLogged && (lastLogged->first == news || now - lastLogged->second < LOG_INTERVAL)) {
        return;
    }
    lastLogged.emplace(news, now);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

} // namespace TamrixStandalone
