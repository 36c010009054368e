#include "tamrixmax/core/maxlogger.h"
#include "tests/support/common/folders.h"
#include "tests/support/host/hosttest.h"

#include <engine/statistics.h>
#include <host/render.h>

#include <gmock/gmock.h>

using namespace Tamrix;

namespace Testing {
namespace {

using Progress = HostTest;

/// What a host's progress display is told, as one line.
class ProgressLine : public RendProgressCallback {
public:
    void SetTitle(const MCHAR* newTitle) override { title = MSTR(newTitle).ToUTF8(); }

    int Progress(const int done, const int total) override {
        line = title + (total > 0 ? " " + std::to_string(100LL * done / total) + "%" : "");
        return RENDPROG_CONTINUE;
    }

    std::string title;
    std::string line;
};

TEST_F(Progress, NamesThePassUnderWayAndAtTheLimitTheLastOneDone) {
    MaxLogger logger(Io::Path(String::fromUtf8(newScratchFolder())) / u"log.txt");
    ProgressLine display;
    logger.setProgressCallback(&display);
    Statistics statistics;
    statistics.begin();
    statistics.enterPhase(RenderPhase::RENDERING);

    const std::tuple<int, float, const char*> steps[] = {
        {0, 0.f, "Rendering pass 1"}, {1, 0.25f, "Rendering pass 2 25%"}, {2, 1.f, "Rendering pass 3 100%"}};
    for (const auto& [more, share, line] : steps) {
        statistics.add(StatCounter::PASSES, more);
        statistics.setProgress(share);
        logger.showProgress(statistics);
        EXPECT_EQ(display.line, line);
    }
    logger.setProgressCallback(nullptr);
}

} // namespace
} // namespace Testing
