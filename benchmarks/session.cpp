#include "benchmarks/session.h"

#include "benchmarks/budget.h"
#include "tests/support/gui/pump.h"

#include <engine/framebuffer.h>
#include <engine/propertyids.h>
#include <engine/statistics.h>

using namespace Tamrix;

namespace Bench {

Session::Session(const int width, const int height) {
    request.width = width;
    request.height = height;
    limitToOnePass();
}

void Session::load(const std::string& path) {
    HostStandin::ScriptSession().runFile(MSTR::FromUTF8(path));
    limitToOnePass();
}

void Session::limitToOnePass() {
    script("renderers.current.main_passLimit = 1");
    settings().set(Prop::INTERACTIVE_PASS_LIMIT, 1);
}

double Session::secondsToRender() {
    const double seconds = secondsOf([this] { HostStandin::render(request); });
    closeRender();
    if (const std::vector<Testing::Report> found = reports(); !found.empty()) {
        throw std::runtime_error("The render has reported: " + testing::PrintToString(found));
    }
    if (getChannel(BEAUTY_CHANNEL).mean().a == 0.f) {
        throw std::runtime_error("The render shows nothing");
    }
    return seconds;
}

double Session::secondsToShow(const std::string_view changeScript) {
    const std::int64_t frame = frameCount();
    return secondsOf([&] {
        script(changeScript);
        // Without sleeping, which would add milliseconds. The render leaves a core to this thread.
        while (frameCount() == frame || core().getStatistics().getCounter(StatCounter::PASSES) == 0) {
            if (!isRendering()) {
                throw std::runtime_error("The interactive render has ended");
            }
            Testing::pumpPending();
        }
    });
}

} // namespace Bench
