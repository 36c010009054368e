#include "tests/support/interactive/interactivetest.h"

#include "tamrixmax/interactive/interactiverender.h"
#include "tamrixmax/interactive/referencemanager.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tests/support/gui/pump.h"

#include <engine/framebuffer.h>
#include <engine/statistics.h>

using namespace Tamrix;

namespace Testing {

InteractiveTest::InteractiveTest() {
    settings().set(Prop::INTERACTIVE_PASS_LIMIT, 4);
}

InteractiveTest::~InteractiveTest() {
    stop();
}

Picture InteractiveTest::start(const std::string_view sceneScript) {
    script(sceneScript);
    core().getFrameBuffer().setSize(Pixel(request.width, request.height));
    TamrixMax::restartInteractive(VfbType::WX);
    return waitForPictureAfter(0);
}

Picture InteractiveTest::edit(const std::string_view changeScript) {
    return edit([&] { script(changeScript); });
}

Picture InteractiveTest::edit(const std::function<void()>& change) {
    const std::int64_t frame = frameCount();
    change();
    return waitForPictureAfter(frame);
}

Picture InteractiveTest::restart() {
    return edit([] { TamrixMax::refreshVfbInMainThread(); });
}

Picture InteractiveTest::waitForPictureAfter(const std::int64_t frame) {
    const auto isAtRest = [&] {
        return frameCount() > frame && !renderer().getInteractiveRender()->isRestartQueued() &&
               !renderer().getRenderHandler()->isPassRunning() && !changes().needsRestart();
    };
    if (!pumpUntil([&] { return !isRendering() || isAtRest(); })) {
        throw std::runtime_error("The interactive render has made no new picture");
    }
    if (!isRendering()) {
        throw std::runtime_error("The interactive render has ended: " + testing::PrintToString(reports()));
    }
    return getChannel(BEAUTY_CHANNEL);
}

void InteractiveTest::stop() {
    TamrixMax::stopActiveRender();
}

bool InteractiveTest::isRendering() const {
    return TamrixMax::getActive() && renderer().getInteractiveRender();
}

std::int64_t InteractiveTest::frameCount() const {
    return isRendering() ? renderer().getInteractiveRender()->getFrameCount() : 0;
}

std::int64_t InteractiveTest::builtGroups() const {
    return core().getStatistics().getCounter(StatCounter::BUILT_GROUPS);
}

TamrixMax& InteractiveTest::renderer() const {
    TamrixMax* const active = TamrixMax::getActive();
    return active ? *active : throw std::logic_error("The scene has no Tamrix renderer");
}

ReferenceManager& InteractiveTest::references() const {
    RenderHandler* const handler = renderer().getRenderHandler();
    return handler ? handler->getReferenceManager() : throw std::logic_error("No render is running");
}

SceneChanges& InteractiveTest::changes() const {
    return references().getChanges();
}

} // namespace Testing
