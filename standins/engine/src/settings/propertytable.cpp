#include "tamrixlib/utility/debugprint.h"

#include <engine/propertydescriptor.h>

#include <algorithm>
#include <cfloat>
#include <climits>

namespace Tamrix {
namespace {

using namespace Prop;
using enum PropertyScope;

template <typename T>
PropertyDescriptor number(const Id id, const String& key, const T value, const T minimum, const T maximum,
                          const PropertyScope scope = SCENE) {
    return {id, key, Property(value).getType(), value, minimum, maximum, scope};
}

PropertyDescriptor plain(const Id id, const String& key, const Property& value, const PropertyScope scope = SCENE) {
    return {id, key, value.getType(), value, value, value, scope};
}

Stack<PropertyDescriptor> createTable() {
    Stack<PropertyDescriptor> table = {
        number(TIME_LIMIT, u"progressive.timeLimit", 0, 0, INT_MAX),
        number(PASS_LIMIT, u"progressive.passLimit", 0, 0, 999999),
        number(NOISE_LIMIT, u"progressive.noiseLimit", 0.f, 0.f, 100.f),
        number(NUM_THREADS, u"system.numThreads", 0, -1024, 1024, SYSTEM),

        number(RENDER_ENGINE, u"shading.renderEngine", 2, 0, 5),
        number(PRIMARY_SOLVER, u"shading.primarySolver", 1, 0, 4),
        number(SECONDARY_SOLVER, u"shading.secondarySolver", 1, 0, 4),
        number(LIGHT_SAMPLES_MULTIPLIER, u"lights.samplesMultiplier", 2.f, 0.01f, 32.f),
        number(GI_AA_BALANCE, u"shading.giAaBalance", 4, 1, 1024),
        number(MAX_TRANSPARENT_LAYERS, u"shading.maxTransparentLayers", 256, 1, 9999),
        number(MAX_RAY_DEPTH, u"shading.maxRayDepth", 25, 1, 100),
        number(MAX_SAMPLE_INTENSITY, u"shading.maxSampleIntensity", 20.f, 0.f, 1e6f),
        plain(EXIT_COLOR, u"shading.exitColor", Rgb(0.f, 0.f, 0.f)),
        number(RANDOM_SEED, u"random.seed", 0, -1, INT_MAX),
        number(RANDOM_SAMPLER, u"random.sampler", 5, 1, 6),
        plain(LOCK_SAMPLING_PATTERN, u"lockSamplingPattern", true),
        plain(FULL_SHADING, u"shading.enable", true, RUNTIME),
        plain(ONLY_ELEMENTS, u"shading.onlyElements", false),
        plain(ALPHA_ALWAYS_SOLID, u"alphaAlwaysSolid", false),
        number(MAX_NORMAL_DIFFERENCE, u"shading.maxNormalDifference", 0.55f, 0.f, 1.f),
        number(TERMINATOR_BUMP_SHARPNESS, u"terminator.bumpSharpness", 1.f, 0.f, 10.f),
        number(TERMINATOR_SHADOW_SHIFT, u"terminator.shadowShift", 0.5f, 0.f, 1.f),
        number(ENVIRO_DISTANCE, u"shading.enviroDistance", 0.f, 0.f, FLT_MAX),

        plain(RENDER_HIDDEN_LIGHTS, u"lights.renderHidden", false),
        number(LIGHTS_SAMPLING_MODE, u"lights.samplingMode", 2, 0, 2),
        number(LIGHTS_PORTAL_FRACTION, u"lights.portalFraction", 0.75f, 0.f, 1.f),
        plain(LIGHTS_NEW_SOLVER, u"lights.newSolver", false),
        number(LIGHTS_SOLVER, u"lights.solver", 1, 0, 6),
        number(LIGHTS_ENVIRO_SAMPLER, u"lights.enviroSampler", 2, 0, 4),

        plain(ADAPTIVITY_ENABLE, u"adaptivity.enable", true),
        number(ADAPTIVITY_INTERVAL, u"adaptivity.interval", 5, 1, 999),
        number(DENOISE_MODE, u"denoise.mode", 0, 0, 4),
        number(DENOISE_AMOUNT, u"denoise.amount", 1.f, 0.f, 1.f),
        number(DENOISE_RADIUS, u"denoise.radius", 1.f, 0.f, 10.f),
        number(DENOISE_TEXTURE_BLUR, u"denoise.textureBlur", 1.f, 0.f, 10.f),
        plain(DENOISE_DURING_RENDER, u"denoise.duringRender", false),

        number(ACCELERATION_STRUCTURE, u"geometry.accelerationStructure", 2, 0, 2),
        plain(EMBREE_LOW_MEMORY, u"embree.lowMemory", false),
        plain(EMBREE_HIGH_QUALITY, u"embree.highQuality", false),
        plain(EMBREE_PRECISE, u"embree.precise", true),
        number(DISPLACEMENT_TYPE, u"displace.sizeType", 0, 0, 1),
        number(DISPLACEMENT_SCREEN_SIZE, u"displace.screenSize", 2.f, 0.01f, 100.f),
        number(DISPLACEMENT_WORLD_SIZE, u"displace.worldSize", 1.f, 0.0001f, FLT_MAX),
        plain(DISPLACEMENT_AUTO_BUMP, u"displace.useAutoBump", false),
        number(HAIR_SUBDIVISIONS, u"hair.subdivisions", 4, 1, 32),
        plain(HAIR_PLANES, u"hairPlanes", true),

        plain(GI_CACHE_FILENAME, u"giCache.filename", u""),
        plain(GI_CACHE_SAVE, u"giCache.save", false),
        number(GI_CACHE_AFTER_RENDER, u"giCache.afterRender", 0, 0, 1, RUNTIME),
        number(GI_CACHE_PRECOMPUTATION, u"giCache.precomputation", 0, 0, 2),
        plain(GI_CACHE_VISUALIZE, u"giCache.visualize", false),
        number(GI_CACHE_PRECISION, u"giCache.precision", 1.f, 0.01f, 20.f),
        number(GI_CACHE_PRESET, u"giCache.preset", 0, 0, 1),
        number(PHOTONS_EMITTED, u"photons.emitted", 500000, 1000, 1000000000),
        plain(PHOTONS_STORE_DIRECT, u"photons.storeDirect", true),
        number(PHOTONS_LOOKUP_COUNT, u"photons.lookupCount", 50, 1, 9999),
        number(PHOTONS_MAX_DEPTH, u"photons.maxDepth", 10, 1, 100),
        number(PPM_SAMPLES_PER_ITERATION, u"ppm.samplesPerIteration", 1, 1, 9999),
        number(PPM_PHOTONS_PER_ITERATION, u"ppm.photonsPerIteration", 1000000, 1000, 1000000000),
        number(PPM_ALPHA, u"ppm.alpha", 0.666f, 0.f, 1.f),
        number(PPM_INITIAL_RADIUS, u"ppm.initialRadius", 2.f, 0.01f, 200.f),
        plain(VCM_USE_MIS, u"vcm.useMis", true),
        number(VCM_MODE, u"vcm.mode", 5, 0, 5),
        number(VPL_EMITTED_COUNT, u"vpl.emittedCount", 1000000, 1000, 1000000000),
        number(VPL_USED_COUNT, u"vpl.usedCount", 150, 1, 999999),
        number(VPL_CLAMPING, u"vpl.clamping", 50.f, 0.f, 1e6f),
        number(VPL_BATCH_SIZE, u"vpl.batchSize", 150, 1, 999999),

        number(ISO, u"camera.iso", 100.f, 1e-5f, 1e9f),
        number(F_STOP, u"camera.fStop", 16.f, 0.01f, 50.f),
        number(SHUTTER_SPEED, u"camera.shutterSpeed", 50.f, 0.001f, 99999.f),
        plain(DOF_USE, u"dof.use", false),
        number(DOF_SENSOR_WIDTH, u"dof.sensorWidth", 36.f, 1e-6f, 1e8f),
        number(DOF_BOKEH_SHAPE, u"dof.bokehShape", 0, 0, 2),
        number(DOF_BOKEH_BLADES, u"dof.bokehBlades", 6, 3, 128),
        number(DOF_BOKEH_ROTATION, u"dof.bokehRotation", 0.f, -360.f, 360.f),
        number(DOF_BOKEH_RESOLUTION, u"dof.bokehResolution", 256, 2, 4096),
        plain(MB_USE_CAMERA, u"mb.useCamera", false),
        plain(MB_USE_GEOMETRY, u"mb.useGeometry", false),
        number(MB_SEGMENTS_TRANSFORM, u"mb.segmentsTransform", 6, 1, 128),
        number(MB_FRAME_OFFSET, u"mb.frameOffset", 0.f, -1.f, 1.f),
        number(MB_SEGMENTS_GEOMETRY, u"mb.segmentsGeometry", 3, 1, 64),

        number(EXPOSURE_TYPE, u"colormap.exposureType", 0, 0, 1),
        plain(PHOTOGRAPHIC_EXPOSURE, u"colormap.photographicExposure", false, RUNTIME),
        number(EXPOSURE_EV, u"colormap.simpleExposure", 0.f, -100.f, 100.f),
        number(HIGHLIGHT_COMPRESSION, u"colormap.highlightCompression", 1.f, 0.01f, 999.f),
        number(WHITE_BALANCE, u"colormap.whiteBalance", 6500.f, 2000.f, 99999.f),
        number(CONTRAST, u"colormap.contrast", 1.f, 0.f, 99.f),
        plain(COLOR_TINT, u"colormap.tint", Rgb(1.f, 1.f, 1.f)),
        number(FILMIC_HIGHLIGHTS, u"colormap.filmicHighlights", 0.f, 0.f, 1.f),
        number(FILMIC_SHADOWS, u"colormap.filmicShadows", 0.f, 0.f, 1.f),
        number(SATURATION, u"colormap.saturation", 0.f, -1.f, 1.f),
        number(VIGNETTE_INTENSITY, u"vignette.intensity", 0.f, 0.f, 10.f),
        number(VIGNETTE_FALLOFF, u"vignette.falloff", 0.5f, 0.f, 1.f),
        plain(LEGACY_COLOR_BALANCE, u"colormap.legacyColorBalance", false),
        number(LEGACY_GAMMA, u"legacy.gamma", 2.2f, 0.f, 10.f),
        plain(TONE_MAPPING_ENABLE, u"colormap.enable", true),
        plain(LUT_ENABLE, u"lut.enable", false),
        number(LUT_OPACITY, u"lut.opacity", 1.f, 0.f, 1.f),
        plain(LUT_CONVERT_TO_LOG, u"lut.convertToLog", false),
        plain(LUT_PATH, u"lut.path", u""),
        plain(BLOOM_GLARE_ENABLE, u"bloomGlare.enable", false),
        number(BLOOM_INTENSITY, u"bloomGlare.bloomIntensity", 1.f, 0.f, 100000.f),
        number(GLARE_INTENSITY, u"bloomGlare.glareIntensity", 1.f, 0.f, 100000.f),
        number(GLARE_STREAK_COUNT, u"bloomGlare.streakCount", 3, 1, 8),
        number(GLARE_ROTATION, u"bloomGlare.rotation", 15.f, -360.f, 360.f),
        number(GLARE_STREAK_BLUR, u"bloomGlare.streakBlur", 0.2f, 0.f, 1.f),
        number(BLOOM_GLARE_COLOR_INTENSITY, u"bloomGlare.colorIntensity", 0.3f, 0.f, 1.f),
        number(BLOOM_GLARE_COLOR_SHIFT, u"bloomGlare.colorShift", 0.5f, 0.f, 1.f),
        number(BLOOM_GLARE_THRESHOLD, u"bloomGlare.threshold", 1.f, 0.f, 100000.f),
        plain(BLOOM_GLARE_HALF_FLOAT, u"bloomGlare.halfFloat", false),
        plain(SHARPENING_BLURRING_ENABLE, u"sharpening.enable", false),
        number(SHARPENING_AMOUNT, u"sharpening.amount", 1.f, 0.f, 10.f),
        number(SHARPENING_RADIUS, u"sharpening.radius", 0.5f, 0.f, 50.f),
        number(BLURRING_RADIUS, u"sharpening.blurringRadius", 1.33f, 0.f, 50.f),

        number(IMAGE_FILTER_TYPE, u"image.filterType", 2, 0, 6),
        number(IMAGE_FILTER_WIDTH, u"image.filterWidth", 2.f, 1.f, 64.f),
        number(HIGHLIGHT_CLAMPING, u"image.highlightClamping", 0.f, 0.f, 1e6f),
        plain(RENDER_STAMP_USE, u"renderStamp.use", false),
        plain(RENDER_STAMP, u"renderStamp.text", u"Tamrix | Time: %pt | Passes: %pp"),
        plain(VFB_CLEAR_BETWEEN_RENDERS, u"vfb.clearBetweenRenders", true),
        plain(VFB_IMMEDIATE_REDRAW, u"vfb.immediateRedraw", false),
        number(VFB_TYPE, u"vfb.type", 1, 0, 3, SYSTEM),
        plain(VFB_TITLE, u"vfb.title", u"Tamrix", SYSTEM),
        plain(VFB_STATUS, u"vfb.status", u"", RUNTIME),
        number(VFB_UPDATE_INTERVAL, u"vfb.3dsMaxUpdateInterval", 1000, 10, 600000, SYSTEM),
        plain(VFB_HISTORY_AUTOSAVE, u"vfb.history.autosave", false, SYSTEM),
        number(VFB_HISTORY_MAX_SIZE, u"vfb.history.maxSizeMb", 1000, 1, 999999, SYSTEM),
        plain(AUTOSAVE_ENABLE, u"vfb.autosave.enable", false, SYSTEM),
        number(AUTOSAVE_INTERVAL, u"vfb.autosave.interval", 15, 1, 9999, SYSTEM),
        number(AUTOSAVE_COUNT, u"vfb.autosave.count", 2, 0, 999, SYSTEM),
        number(AUTOSAVE_COUNT_END, u"vfb.autosave.countEnd", 3, 0, 999, SYSTEM),
        plain(AUTOSAVE_FILENAME, u"vfb.autosave.filename", u"", SYSTEM),
        number(LEGACY_VFB_UPDATE_INTERVAL, u"legacy.vfbUpdateInterval", 1000, 0, 600000),

        number(BG_SOURCE, u"bg.source", 1, 0, 1),
        plain(BG_COLOR, u"bg.color", Rgb(0.f, 0.f, 0.f)),
        plain(BG_COLOR_DIRECT, u"bg.colorDirect", Rgb(0.f, 0.f, 0.f)),
        plain(BG_COLOR_REFLECT, u"bg.colorReflect", Rgb(0.f, 0.f, 0.f)),
        plain(BG_COLOR_REFRACT, u"bg.colorRefract", Rgb(0.f, 0.f, 0.f)),
        plain(BG_OVERRIDE_DIRECT, u"bg.overrideDirect", false),
        plain(BG_OVERRIDE_REFLECT, u"bg.overrideReflect", false),
        plain(BG_OVERRIDE_REFRACT, u"bg.overrideRefract", false),
        plain(BG_TEXMAP_USE_MAIN, u"bg.texmapUseMain", true),
        plain(BG_TEXMAP_USE_DIRECT, u"bg.texmapUseDirect", true),
        plain(BG_TEXMAP_USE_REFLECT, u"bg.texmapUseReflect", true),
        plain(BG_TEXMAP_USE_REFRACT, u"bg.texmapUseRefract", true),
        plain(GLOBAL_VOLUME_MTL_USE, u"globalVolumeMtl.use", false),

        plain(MTL_OVERRIDE_ENABLED, u"mtlOverride.enabled", false),
        plain(MTL_OVERRIDE_INCLUDE_MODE, u"mtlOverride.includeMode", false),
        plain(MTL_OVERRIDE_PRESERVE_DISPLACEMENT, u"mtlOverride.preserveDisplacement", false),
        plain(MTL_OVERRIDE_PRESERVE_LIGHT, u"mtlOverride.preserveLightMtl", false),
        plain(MTL_OVERRIDE_PRESERVE_PORTAL, u"mtlOverride.preservePortalMtl", false),
        plain(MTL_OVERRIDE_PRESERVE_UNSUPPORTED, u"mtlOverride.preserveUnsupportedMtl", false),
        plain(MTL_OVERRIDE_PRESERVE_GLASS, u"mtlOverride.preserveGlassMtl", false),
        number(RENDER_SELECTED_MODE, u"renderSelected.mode", 0, 0, 3),
        number(RENDER_SELECTED_OBJECT_ID, u"renderSelected.objectId", 0, 0, 999),
        plain(RENDER_SELECTED_INCLUDE_MODE, u"renderSelected.includeMode", true),
        number(TEXMAP_FILTERING, u"texmapFiltering", 1, 0, 2),
        plain(CLONE_TEXMAPS, u"cloneTexmaps", true),
        plain(MULTITHREADED_PARSING, u"multithreadedParsing", true),
        plain(STRING_OPTIONS, u"stringOptions",
              u"# additional string options: one per line, format: [type] [name] = [value]"),

        plain(INTERACTIVE, u"interactive.active", false, RUNTIME),
        plain(INTERACTIVE_DOCKED_VFB, u"interactive.dockedVfb", false),
        number(INTERACTIVE_PASS_LIMIT, u"interactive.passLimit", 0, 0, 9999),
        number(INTERACTIVE_NUM_THREADS, u"interactive.numThreads", -1, -1024, 1024, SYSTEM),
        number(INTERACTIVE_MIN_RENDER_TIME, u"interactive.minRenderTime", 0, 0, 60000),
        number(INTERACTIVE_MIN_RENDER_PASSES, u"interactive.minRenderPasses", 0, 0, 9999),
        plain(INTERACTIVE_MTL_EDITOR, u"interactive.mtlEditor", true, SYSTEM),
        plain(INTERACTIVE_FORCE_PT, u"interactive.forcePt", false),
        plain(INTERACTIVE_SHOW_FPS, u"interactive.showFps", false),
        plain(INTERACTIVE_MEASURE_FPS, u"interactive.measureFps", false),
        number(INTERACTIVE_SUBSAMPLING, u"interactive.subsampling", 0, 0, 8),

        plain(MTL_EDITOR_CUSTOM, u"mtlEditor.custom", false, SYSTEM),
        number(MTL_EDITOR_QUALITY, u"mtlEditor.quality", 1.f, 0.01f, 100.f, SYSTEM),
        number(MTL_EDITOR_LIGHTS_INTENSITY, u"mtlEditor.lightsIntensity", 1.f, 0.f, 100.f),
        number(MTL_EDITOR_LIGHTS_SIZE, u"mtlEditor.lightsSize", 1.f, 0.01f, 100.f),

        plain(DR_ENABLE, u"dr.enable", false),
        plain(DR_SLAVE_ADDRESSES, u"dr.slaveAddresses", Stack<String>()),
        plain(DR_SLAVE_RESOLVED_NAMES, u"dr.slaveResolvedNames", Stack<String>()),
        plain(DR_SLAVE_ENABLED, u"dr.slaveEnabled", Stack<bool>()),
        number(DR_SYNCH_INTERVAL, u"dr.synchInterval", 60, 1, 999),
        plain(DR_SEARCH_DURING_RENDER, u"dr.searchDuringRender", false),
        plain(DR_RETAIN_EXR, u"dr.retainExr", false),
        plain(DR_STRIPES, u"dr.stripes", false),
        number(DR_MAX_PIXELS, u"dr.maxPixelsTransfer", 500000, 1000, 1000000000),

        plain(START_AFRESH, u"render.startAfresh", true, RUNTIME),
        plain(IS_RESUMED, u"isResumed", false, RUNTIME),
        plain(RESUME_FILENAME, u"resumeFilename", u"", RUNTIME),
        plain(IS_BAKING, u"isBaking", false, RUNTIME),
        plain(STATISTICS_FILE, u"system.statisticsFile", u"", RUNTIME),
        plain(SCENE_EXPORT_PATH, u"system.sceneExportPath", u"", RUNTIME),

        plain(LOCK_HOST, u"system.lockMax", false, SYSTEM),
        plain(DEVEL_ENABLE, u"devel.enable", Utils::isDevelopmentEnviro(), SYSTEM),
        plain(TOOLTIPS_ENABLE, u"system.tooltips.enable", true, SYSTEM),
        plain(LANGUAGE, u"system.language", u"English", SYSTEM),
        number(COLOR_PICKER_SPACE, u"colorPicker.space", 1, 0, 1, SYSTEM),
        number(COLOR_PICKER_RANGE, u"colorPicker.range", 0, 0, 2, SYSTEM),
    };
    std::ranges::sort(table, {}, &PropertyDescriptor::id);
    return table;
}

} // namespace

ArrayView<const PropertyDescriptor> PropertyDescriptor::getAll() {
    static const Stack<PropertyDescriptor> TABLE = createTable();
    return TABLE;
}

} // namespace Tamrix
