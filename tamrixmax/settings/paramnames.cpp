#include "tamrixmax/settings/paramnames.h"

#include <algorithm>

namespace Tamrix {
namespace {

using namespace Prop;

// A setting that is in none of these tables is shown under its script name.

constexpr ParamName ENGINE_PARAMS[] = {
    {TIME_LIMIT, u"main_timeLimit"},
    {PASS_LIMIT, u"main_passLimit"},
    {RENDER_ENGINE, u"performance_renderEngine"},
    {PRIMARY_SOLVER, u"performance_primarySolver"},
    {SECONDARY_SOLVER, u"performance_secondarySolver"},
    {LIGHT_SAMPLES_MULTIPLIER, u"performance_lightSamplesMultiplier"},
    {GI_AA_BALANCE, u"performance_giAaBalance"},
    {MAX_RAY_DEPTH, u"performance_maxRayDepth"},
    {MAX_SAMPLE_INTENSITY, u"performance_maxSampleIntensity"},
    {DISPLACEMENT_TYPE, u"performance_displacementType"},
    {DISPLACEMENT_SCREEN_SIZE, u"performance_displacementScreenSize"},
    {DISPLACEMENT_WORLD_SIZE, u"performance_displacementWorldSize"},
    {EXPOSURE_EV, u"camera_exposureEv"},
    {ISO, u"camera_iso"},
    {F_STOP, u"camera_fStop"},
    {SHUTTER_SPEED, u"camera_shutterSpeed"},
    {HIGHLIGHT_COMPRESSION, u"camera_highlightCompression"},
    {WHITE_BALANCE, u"camera_whiteBalance"},
    {CONTRAST, u"camera_contrast"},
    {COLOR_TINT, u"camera_colorTint"},
    {FILMIC_HIGHLIGHTS, u"colormap_filmic_highlights"},
    {FILMIC_SHADOWS, u"colormap_filmic_shadows"},
    {BLOOM_GLARE_ENABLE, u"bloomGlare_enabled"},
    {SHARPENING_BLURRING_ENABLE, u"sharpening_blurring_enable"},
    {BLURRING_RADIUS, u"blurring_radius"},
    {RENDER_STAMP_USE, u"framebuffer_renderstampUse"},
    {RENDER_STAMP, u"framebuffer_renderstamp"},
    {IMAGE_FILTER_TYPE, u"framebuffer_imagePreFilterType"},
    {IMAGE_FILTER_WIDTH, u"framebuffer_imageFilterWidth"},
    {DR_MAX_PIXELS, u"dr_maxPixelsToTransferAtOnce"},
    {GI_CACHE_FILENAME, u"gicache_saveLoadFilename"},
    {GI_CACHE_SAVE, u"gicache_afterRender"},
    {GI_CACHE_PRECOMPUTATION, u"gicache_precomputationMode"},
    {GI_CACHE_VISUALIZE, u"gicache_doViz"},
    {GI_CACHE_PRECISION, u"gicache_precision"},
    {GI_CACHE_PRESET, u"gicache_preset"},
    {PHOTONS_STORE_DIRECT, u"photons_storeDirectLighting"},
    {PPM_SAMPLES_PER_ITERATION, u"ppm_PtSamplesPerIteration"},
    {PPM_ALPHA, u"ppm_alphaRadiusReduction"},
    {PPM_INITIAL_RADIUS, u"ppm_initialLookupRadius"},
    {VPL_CLAMPING, u"vpl_maxIntensityClamping"},
    {VPL_BATCH_SIZE, u"vpl_vplsPerBatch"},
    {ACCELERATION_STRUCTURE, u"devel_accelerationStructure"},
    {MAX_NORMAL_DIFFERENCE, u"devel_maxNormalDifference"},
    {LIGHTS_SAMPLING_MODE, u"devel_lightsSamplingMode"},
    {RANDOM_SAMPLER, u"devel_randomSampler"},
    {EXIT_COLOR, u"devel_exitColor"},
    {LIGHTS_PORTAL_FRACTION, u"devel_portalFraction"},
    {ENVIRO_DISTANCE, u"devel_enviroDistance"},
    {LIGHTS_SOLVER, u"devel_lightsSolver"},
    {EMBREE_LOW_MEMORY, u"devel_embreeLowMemory"},
    {EMBREE_HIGH_QUALITY, u"devel_embreeHighQuality"},
    {EMBREE_PRECISE, u"devel_ebmreeprecise"},
};

/// Engine settings whose parameters show a name of their own, while scripts keep using their keys.
constexpr ParamName ENGINE_LOCAL_NAMES[] = {
    {ONLY_ELEMENTS, u"Render only elements and masks (as opposed to full shading)"},
    {NOISE_LIMIT, u"Target image noise level (error)"},
    {DENOISE_MODE, u"Denoising algorithm type"},
    {DENOISE_RADIUS, u"Denoising strength"},
    {DENOISE_AMOUNT, u"Denoising blend amount (0 - 1)"},
    {LIGHTS_NEW_SOLVER, u"Use 1.7 experimental adaptive light solver"},
    {HIGHLIGHT_CLAMPING, u"Frame buffer samples clamping"},
};

constexpr ParamName PLUGIN_PARAMS[] = {
    {TONE_MAPPING_ENABLE, u"Enable tone mapping"},
    {RENDER_HIDDEN_LIGHTS, u"main_renderHiddenLights"},
    {MTL_OVERRIDE_ENABLED, u"main_mtlOverrideEnabled"},
    {MTL_OVERRIDE_INCLUDE_MODE, u"main_mtlOverrideIncludeMode"},
    {MTL_OVERRIDE_PRESERVE_DISPLACEMENT, u"main_mtlOverridePreservesDisplacement"},
    {MTL_OVERRIDE_PRESERVE_LIGHT, u"main_mtlOverridePreservesLightMtl"},
    {MTL_OVERRIDE_PRESERVE_PORTAL, u"main_mtlOverridePreservesPortalMtl"},
    {MTL_OVERRIDE_PRESERVE_UNSUPPORTED, u"main_mtlOverridePreservesUnsupportedMtl"},
    {MTL_OVERRIDE_PRESERVE_GLASS, u"main_mtlOverridePreservesGlassMtl"},
    {RENDER_SELECTED_MODE, u"main_renderSelected_mode"},
    {RENDER_SELECTED_OBJECT_ID, u"main_renderSelected_objectId"},
    {RENDER_SELECTED_INCLUDE_MODE, u"main_renderSelected_includeMod"},
    {BG_SOURCE, u"enviro_sceneEnvironmentSource"},
    {BG_COLOR, u"enviro_colorMain"},
    {BG_TEXMAP_USE_MAIN, u"enviro_texmapUseMain"},
    {BG_OVERRIDE_DIRECT, u"enviro_directVisibilityOverride"},
    {BG_COLOR_DIRECT, u"enviro_directVisibilityOverrideColor"},
    {BG_TEXMAP_USE_DIRECT, u"enviro_directVisilibityOverrideTexmapUse"},
    {BG_OVERRIDE_REFLECT, u"enviro_reflectionsOverride"},
    {BG_COLOR_REFLECT, u"enviro_reflectionsOverrideColor"},
    {BG_TEXMAP_USE_REFLECT, u"enviro_reflectionsOverrideTexmapUse"},
    {BG_OVERRIDE_REFRACT, u"enviro_refractionsOverride"},
    {BG_COLOR_REFRACT, u"enviro_refractionsOverrideColor"},
    {BG_TEXMAP_USE_REFRACT, u"enviro_refractionsOverrideTexmapUse"},
    {GLOBAL_VOLUME_MTL_USE, u"enviro_useGlobalVolumeMaterial"},
    {DOF_USE, u"camera_depthOfFieldEnable"},
    {DOF_SENSOR_WIDTH, u"camera_sensorWidth"},
    {DOF_BOKEH_SHAPE, u"camera_apertureShapeBokeh"},
    {DOF_BOKEH_BLADES, u"camera_bladedBokehBlades"},
    {DOF_BOKEH_ROTATION, u"camera_bladedBokehRotation"},
    {DOF_BOKEH_RESOLUTION, u"camera_customBokehResolution"},
    {MB_USE_CAMERA, u"camera_motionBlurEnableCamera"},
    {MB_USE_GEOMETRY, u"camera_motionBlurEnableGeometry"},
    {MB_FRAME_OFFSET, u"camera_motionBlurFrameOffset"},
    {MB_SEGMENTS_TRANSFORM, u"camera_motionBlurTransformationSegments"},
    {MB_SEGMENTS_GEOMETRY, u"camera_motionBlurGeometrySegments"},
    {DR_SEARCH_DURING_RENDER, u"dr_searchLanDuringRender"},
    {DR_SYNCH_INTERVAL, u"dr_synchronizationInterval"},
    {DR_RETAIN_EXR, u"dr_retainExrs"},
    {VFB_CLEAR_BETWEEN_RENDERS, u"framebuffer_clearVfbInbetweenRenders"},
    {TEXMAP_FILTERING, u"devel_texmapFiltering"},
    {TERMINATOR_SHADOW_SHIFT, u"Terminator shadow shift"},
    {TERMINATOR_BUMP_SHARPNESS, u"Terminator bump mapping sharpness"},
    {LEGACY_COLOR_BALANCE, u"Legacy 1.5 color balance"},
    {ADAPTIVITY_ENABLE, u"Enable image-space adaptivity"},
    {DENOISE_TEXTURE_BLUR, u"Texture denoising blurring"},
    {ADAPTIVITY_INTERVAL, u"Adaptivity recompute interval"},
    {LIGHTS_ENVIRO_SAMPLER, u"Environment light solver"},
    {INTERACTIVE_SUBSAMPLING, u"IR progressive renderer subsampling"},
    {HAIR_SUBDIVISIONS, u"Hair tesselation subdivs"},
    {DR_STRIPES, u"Render only one strip at a time"},
    {DR_SLAVE_ENABLED, u"Enable each slave in DR"},
};

constexpr ParamName SYSTEM_PARAMS[] = {
    {DEVEL_ENABLE, u"devel_enable"},
    {TOOLTIPS_ENABLE, u"tooltips_enable"},
    {LANGUAGE, u"system_language"},
    {NUM_THREADS, u"num_threads"},
    {VFB_UPDATE_INTERVAL, u"3ds_max_vfb_update_interval"},
    {VFB_HISTORY_AUTOSAVE, u"vfb_history_autosave"},
    {VFB_HISTORY_MAX_SIZE, u"vfb_history_max_size_mb"},
    {LOCK_HOST, u"lock_max"},
    {MTL_EDITOR_CUSTOM, u"mtl_editor_custom"},
    {MTL_EDITOR_QUALITY, u"mtl_editor_quality"},
    {INTERACTIVE_NUM_THREADS, u"interactive_num_threads"},
    {INTERACTIVE_MTL_EDITOR, u"interactive_mtl_editor"},
    {AUTOSAVE_ENABLE, u"vfb_autosave_enable"},
    {AUTOSAVE_INTERVAL, u"vfb_autosave_internal"},
    {AUTOSAVE_COUNT_END, u"vfb_autosave_count_end"},
    {AUTOSAVE_COUNT, u"vfb_autosave_count"},
    {AUTOSAVE_FILENAME, u"vfb_autosave_filename"},
    {VFB_TYPE, u"vfb_type"},
    {VFB_TITLE, u"vfb_title"},
    {COLOR_PICKER_SPACE, u"colorpicker_space"},
    {COLOR_PICKER_RANGE, u"colorpicker_range"},
};

const char16_t* findName(const std::span<const ParamName> table, const PropertyId id) {
    const auto row = std::ranges::find(table, id, &ParamName::id);
    return row != table.end() ? row->displayName : nullptr;
}

} // namespace

String getScriptName(const PropertyDescriptor& setting) {
    if (const char16_t* name = findName(ENGINE_PARAMS, setting.id)) {
        return name;
    }
    String name = setting.key;
    name.replaceAll(u".", u"_");
    return name;
}

String getDisplayName(const PropertyDescriptor& setting) {
    if (setting.scope == PropertyScope::SYSTEM) {
        const char16_t* name = findName(SYSTEM_PARAMS, setting.id);
        return name ? name : getScriptName(setting);
    }
    const char16_t* name = findName(PLUGIN_PARAMS, setting.id);
    if (!name) {
        name = findName(ENGINE_LOCAL_NAMES, setting.id);
    }
    return name ? name : getScriptName(setting);
}

ArrayView<const ParamName> getSystemParamNames() {
    return SYSTEM_PARAMS;
}

} // namespace Tamrix
