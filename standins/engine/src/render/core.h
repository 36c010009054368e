#pragma once

#include "standins/engine/src/framebuffer/framebuffer.h"
#include "standins/engine/src/render/drmaster.h"
#include "standins/engine/src/render/rendersettings.h"
#include "standins/engine/src/scene/scene.h"
#include "standins/engine/src/tracing/lighting.h"
#include "standins/engine/src/tracing/skysampler.h"
#include "standins/engine/src/windows/wxvfb.h"

#include <engine/core.h>
#include <engine/logger.h>
#include <engine/statistics.h>

namespace Tamrix::Engine {

class Core final : public ICore {
public:
    Core(String name, SharedPtr<Abstract::Settings> settings, SharedPtr<Abstract::Logger> logger,
         SharedPtr<EmbreeDevice> device);

    Abstract::Settings& getSettings() override { return *settings; }
    Statistics& getStatistics() override { return statistics; }
    IScene& getScene() override { return scene; }
    IFrameBuffer& getFrameBuffer() override { return frameBuffer; }
    IWxVfb& getVfb() override { return vfb; }
    Scheduler& getScheduler() override;
    IDrMaster& getDrMaster() override { return drMaster; }

    void beginRender(RenderStart start) override;
    void applySettings() override;
    void render() override;
    void endRender() override;

    ResultState getResultState() const override { return state; }
    bool isRendering() const override;
    void stop() override;
    void abort() override { state = ResultState::UNFINISHED; }
    void reapplyPostprocessing() override;

private:
    enum class Activity { IDLE, AWAITING_RENDER, RENDERING };

    void prepareAndRender();
    bool displaceGroups(const Stage& stage, const Workers& workers);

    const String name;
    const SharedPtr<Abstract::Settings> settings;
    const SharedPtr<Abstract::Logger> logger;

    Scene scene;
    SkySampler sky;
    /// Kept from restart to restart while the scene's lighting stays.
    AutoPtr<SurfaceLights> surfaceLights;
    Statistics statistics;
    FrameBuffer frameBuffer{statistics};
    RenderSettings renderSettings;
    /// The size of the pieces that the groups were last displaced into.
    Optional<DisplacementSize> displacedWith;
    DrMaster drMaster{logger};
    std::atomic<ResultState> state = ResultState::OK;
    std::atomic<Activity> activity = Activity::IDLE;
    WxVfbImpl vfb{*this, *settings, frameBuffer, statistics};
    /// Why the colour table is left out, as last said: the settings are applied again and again in one render, and
    /// the render says it once.
    String saidLutProblem;
};

} // namespace Tamrix::Engine
