#include "tamrixmax/rendersetup/rollouttable.h"

namespace Tamrix {

namespace {

constexpr TabRow TABS[] = {
    {Class_ID(0x523d70d6, 0x64df4772), u"Common"},      {Class_ID(0x5c357270, 0x5d465362), u"Elements"},
    {Class_ID(0x06816841, 0x00001111), u"Scene"},       {Class_ID(0x06816841, 0x00004444), u"Camera"},
    {Class_ID(0x06816841, 0x00002222), u"Performance"}, {Class_ID(0x06816841, 0x00003333), u"System"},
};

constexpr RolloutRow ROLLOUTS[] = {
    {ROLLOUT_MAIN, 2279, PAGE_SCENE, u"General Settings", makeMainRollout},
    {ROLLOUT_ENVIRONMENT, 2274, PAGE_SCENE, u"Scene Environment", makeEnvironmentRollout},
    {ROLLOUT_POSTPROCESSING, 2509, PAGE_CAMERA, u"Postprocessing", makePostProcessingRollout},
    {ROLLOUT_BLOOM_GLARE, 2508, PAGE_CAMERA, u"Bloom and Glare", makeBloomGlareRollout},
    {ROLLOUT_CAMERA, 2275, PAGE_CAMERA, u"Camera", makeCameraRollout},
    {ROLLOUT_PERFORMANCE_STICKY, 2382, PAGE_PERFORMANCE, u"Performance Sticky", makePerformanceRolloutSticky},
    {ROLLOUT_PERFORMANCE, 2381, PAGE_PERFORMANCE, u"Performance Settings", makePerformanceRollout},
    {ROLLOUT_DEVEL, 2276, PAGE_PERFORMANCE, u"Development/Experimental Stuff", makeDevelRollout},
    {ROLLOUT_GI_CACHE, 2380, PAGE_PERFORMANCE, u"GI Cache", makeGiCacheRollout},
    {ROLLOUT_PHOTON_MAP, 2280, PAGE_PERFORMANCE, u"Photon Mapping", makePhotonMapRollout},
    {ROLLOUT_PPM, 2281, PAGE_PERFORMANCE, u"Progressive Photon Mapping Render Engine", makePpmRollout},
    {ROLLOUT_VCM, 2283, PAGE_PERFORMANCE, u"[EXPERIMENTAL] Bidirectional Pathtracing/VCM Render Engine",
     makeVcmRollout},
    {ROLLOUT_VPL, 2284, PAGE_PERFORMANCE, u"Virtual Point Lights Solver", makeVplRollout},
    {ROLLOUT_PROGRESSIVE_VPL, 2282, PAGE_PERFORMANCE, u"Virtual Point Lights Render Engine", makeProgressiveVplRollout},
    {ROLLOUT_SYSTEM, 2383, PAGE_SYSTEM, u"System Settings", makeSystemRollout},
    {ROLLOUT_FRAMEBUFFER, 2278, PAGE_SYSTEM, u"Frame Buffer", makeFramebufferRollout},
    {ROLLOUT_DR, 2277, PAGE_SYSTEM, u"Distributed Rendering", makeDrRollout},
    {ROLLOUT_ABOUT, 2273, PAGE_SYSTEM, u"About Tamrix Renderer", makeAboutRollout},
};

static_assert(std::size(ROLLOUTS) == ROLLOUT_COUNT);

} // namespace

ArrayView<const RolloutRow> getRolloutTable() {
    return ROLLOUTS;
}

ArrayView<const TabRow> getTabTable() {
    return TABS;
}

} // namespace Tamrix
