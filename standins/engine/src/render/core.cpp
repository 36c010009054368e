#include "standins/engine/src/render/core.h"

#include "standins/engine/src/library/everycore.h"
#include "standins/engine/src/render/displacement.h"
#include "standins/engine/src/render/passrenderer.h"
#include "standins/engine/src/render/statisticsfile.h"
#include "tamrixlib/thread/scheduler.h"

#include <engine/propertyids.h>
#include <engine/renderstate.h>

#include "tamrixlib/io/path.h"

namespace Tamrix::Engine {

Core::Core(String name, SharedPtr<Abstract::Settings> settings, SharedPtr<Abstract::Logger> logger,
           SharedPtr<EmbreeDevice> device)
    : name(std::move(name)), settings(std::move(settings)), logger(std::move(logger)), scene(std::move(device)) {}

Scheduler& Core::getScheduler() {
    return Scheduler::highPriorityInstance();
}

void Core::beginRender(const RenderStart start) {
    state = ResultState::OK;
    activity = Activity::AWAITING_RENDER;
    const std::int64_t earlierPasses = statistics.getCounter(StatCounter::PASSES);
    statistics.begin();
    if (start == RenderStart::RESUME || !settings->getBool(Prop::START_AFRESH)) {
        const String file = settings->getString(Prop::RESUME_FILENAME);
        String problem;
        const Optional<int> saved =
            file.isEmpty() ? Optional<int>() : loadRenderState(frameBuffer, Io::Path(file), &problem);
        if (!file.isEmpty() && !saved) {
            // The render goes on, but not from where the user asked it to: an error, so that a batch job fails.
            logger->log({LogLevel::ERROR, u"The render state " + file + u" cannot be resumed from: " + problem});
        }
        statistics.set(StatCounter::PASSES, saved ? std::int64_t(*saved) : earlierPasses);
    } else {
        frameBuffer.restart();
    }
    applySettings();
    drMaster.describeJob(*settings);
}

void Core::applySettings() {
    renderSettings = RenderSettings::read(*settings);
    reapplyPostprocessing();
}

void Core::render() {
    TAMRIX_CHECK(statistics.getRenderState().running);
    activity = Activity::RENDERING;
    try {
        prepareAndRender();
    } catch (...) {
        abort();
        activity = Activity::IDLE;
        statistics.pause();
        throw;
    }
    activity = Activity::IDLE;
    statistics.set(StatCounter::INSTANCE_TESTS, scene.getInstanceTests());
    statistics.pause();
    frameBuffer.notify();
    if (const String path = settings->getString(Prop::STATISTICS_FILE); !path.isEmpty()) {
        writeStatisticsFile(statistics, path, *logger);
    }

    const LogLevel level = renderSettings.interactive ? LogLevel::INTERACTIVE : LogLevel::INFO;
    logger->log({level, name + u": passes: " + toStr(statistics.getCounter(StatCounter::PASSES)) + u", time: " +
                            toStr(statistics.getTotalTime()) + u" ms"});
}

void Core::endRender() {
    activity = Activity::IDLE;
    // The next render says it again, and what the shaders found.
    saidLutProblem = String();
    renderEnded();
    statistics.end();
    vfb.renderEnded(state, *logger);
}

bool Core::isRendering() const {
    const Activity current = activity;
    return current == Activity::RENDERING || (current == Activity::AWAITING_RENDER && state == ResultState::OK);
}

void Core::stop() {
    ResultState running = ResultState::OK;
    state.compare_exchange_strong(running, ResultState::STOPPED);
}

void Core::reapplyPostprocessing() {
    Postprocessing postprocessing(*settings);
    if (const String& problem = postprocessing.getLutProblem(); problem != saidLutProblem) {
        if (!problem.isEmpty()) {
            logger->log({LogLevel::WARNING, problem});
        }
        saidLutProblem = problem;
    }
    frameBuffer.setPostprocessing(std::move(postprocessing));
    frameBuffer.setRenderStamp(settings->getString(Prop::RENDER_STAMP), settings->getBool(Prop::RENDER_STAMP_USE));
    frameBuffer.setBloomGlare(BloomGlare(*settings));
    frameBuffer.setSharpening(Sharpening(*settings));
}

void Core::prepareAndRender() {
    const Workers workers(getScheduler(), renderSettings.threadCount, state);
    statistics.set(StatCounter::RENDER_THREADS, workers.getThreadCount());
    if (workers.isStopping() || frameBuffer.getRegion().isEmpty()) {
        return;
    }
    const Camera camera(scene, frameBuffer.getSize());
    const Postprocessing postprocessing = frameBuffer.getPostprocessing();
    const Stage stage = {scene, camera, renderSettings, postprocessing};

    scene.beginPreparing();
    statistics.enterPhase(RenderPhase::DISPLACEMENT);
    if (!displaceGroups(stage, workers)) {
        return;
    }
    statistics.enterPhase(RenderPhase::GEOMETRY);
    if (!scene.commit(workers, statistics, {renderSettings.embree, renderSettings.interactive})) {
        return;
    }
    statistics.enterPhase(RenderPhase::LIGHTS);
    if (!sky.update(stage, workers)) {
        return;
    }
    if (!surfaceLights || !surfaceLights->isCurrent(scene, renderSettings.portalFraction)) {
        surfaceLights.reset();
        surfaceLights = makeAuto<SurfaceLights>(scene, sky, renderSettings.portalFraction);
    }
    PassRenderer renderer(stage, sky, *surfaceLights, frameBuffer, statistics, workers);
    statistics.enterPhase(RenderPhase::RENDERING);
    renderer.run();
}

bool Core::displaceGroups(const Stage& stage, const Workers& workers) {
    // Another size of the pieces is a reason to displace every group again.
    const bool resized = !displacedWith || *displacedWith != renderSettings.displacementSize;
    for (GeometryGroup* group : resized ? scene.getGroups() : scene.getEditedGroups()) {
        if (group->needsDisplacing(renderSettings.displacementSize)) {
            group->measureUndisplaced();
            Optional<DisplacedMesh> mesh = displace(*group, stage, workers);
            if (!mesh) {
                return false;
            }
            group->setDisplacedMesh(std::move(*mesh));
        }
    }
    displacedWith = renderSettings.displacementSize;
    return true;
}

} // namespace Tamrix::Engine
