#pragma once

// The names that the writer and the reader of scene files share.

namespace Tamrix::SceneFile {

// The lists are laid out by hand, a few names to a line: the formatter moves such lines back and forth each time.
// clang-format off

inline constexpr const char16_t* ROOT = u"tamrixScene";
inline constexpr int VERSION = 1;

/// The inputs of the general material, in the order in which they are written.
#define TAMRIX_NATIVE_MTL_INPUTS(X)                                                                                    \
    X(opacity)                                                                                                         \
    X(diffuse)                                                                                                         \
    X(translucency)                                                                                                    \
    X(reflection)                                                                                                      \
    X(refraction) X(translucencyFraction) X(sssAmount) X(sssColor) X(sssScatterColor) X(sssRadius)                     \
        X(refractionGlossiness) X(ior) X(reflectionGlossiness) X(anisotropy) X(anisotropyRotation) X(fresnelIor)       \
            X(emission)

/// Its numbers and switches, each an attribute.
#define TAMRIX_NATIVE_MTL_FIELDS(X)                                                                                    \
    X(visibleInMasks)                                                                                                  \
    X(materialId)                                                                                                      \
    X(refractionMode)                                                                                                  \
    X(bsdf)                                                                                                            \
    X(anisotropyOrientation) X(anisotropyUvwChannel) X(emissionDirectionality) X(twoSidedEmission)                     \
        X(emissionIesSharpness) X(selfIlluminationOnly) X(shadowcatcherIlluminator) X(alphaMode) X(reflectOverride)    \
            X(refractOverride) X(brdfFlags)

/// A homogeneous medium's.
#define TAMRIX_MEDIUM_INPUTS(X) X(absorption) X(emission) X(scattering)
#define TAMRIX_MEDIUM_FIELDS(X)                                                                                        \
    X(absorptionDistance) X(emissionDistance) X(directionality) X(singleBounce) X(mappingMode) X(stepSize)

/// The camera's fields that are one number or switch, each an attribute.
#define TAMRIX_CAMERA_FIELDS(X)                                                                                        \
    X(filmWidth)                                                                                                       \
    X(fNumber)                                                                                                         \
    X(dofEnabled)                                                                                                      \
    X(bokehShape)                                                                                                      \
    X(bladeCount) X(bladeRotation) X(centerBias) X(vignetting) X(anisotropy) X(distortionKind) X(distortionStrength)   \
        X(parallelView) X(cylinderHeight) X(vrEnabled) X(eyeSeparation) X(frontOffset) X(convergenceDistance)          \
            X(imageAspect) X(projectionType) X(clipNear) X(clipFar) X(bakeDilations)

/// The sun's.
#define TAMRIX_SUN_FIELDS(X)                                                                                           \
    X(active)                                                                                                          \
    X(colorMode) X(sizeMultiplier) X(visibleDirectly) X(visibleInReflections) X(visibleInRefractions) X(turbidity)

/// Numbers per triangle: three vertices, three normals, three bases of map indices, the face index, the material
/// id, the material slot and the visible edges as bits.
inline constexpr int TRIANGLE_FIELDS = 13;
/// Per sphere: the face index, the material id and the material slot.
inline constexpr int SPHERE_FIELDS = 3;

/// Numbers per edge of the fast rounding: two vertices, the triangles on both sides, the edge's place in each, the
/// vertex across it in each, the number of triangles and whether it is smooth.
inline constexpr int ROUNDED_EDGE_FIELDS = 10;

/// A render element's numbers and switches, each an attribute.
#define TAMRIX_RENDER_ELEMENT_FIELDS(X)                                                                                \
    X(filtering)                                                                                                       \
    X(denoise)                                                                                                         \
    X(applyBloom)                                                                                                      \
    X(applyGlare) X(zMin) X(zMax) X(zClip) X(overrideEnviroDistance) X(enviroDistance) X(uvwChannel)                   \
        X(overrideBackground) X(idKind) X(directDiffuse) X(directTranslucency) X(directReflect) X(directRefract)       \
            X(indirectDiffuse) X(indirectTranslucency) X(indirectReflect) X(indirectRefract) X(emission)               \
                X(directVolumetrics) X(indirectVolumetrics) X(rawComponent) X(sourceColor) X(shadingNormals)           \
                    X(denoiseAmount) X(samplingFocusIntensity) X(velocityMode) X(velocityMultiplier) X(velocityOffset) \
                        X(includeEnvironment) X(includesSun) X(albedoDarkThreshold) X(albedoBrightThreshold)

/// A displacement entry's numbers and switches, each an attribute; the entries of a group are numbered in order.
#define TAMRIX_DISPLACEMENT_FIELDS(X)                                                                                  \
    X(minimum) X(maximum) X(waterLevel) X(flagA) X(flagB) X(vectorFlag) X(vectorMode) X(uvwChannel)

/// Numbers per strand: the face index, the material id, the material slot, the strand id's high and low 32 bits, the
/// group index, the segment count, the first control point, 1 for a flat strip, and the number of map index bases that
/// follow, one for each end of a segment or none.
inline constexpr int STRAND_FIELDS = 10;

/// The hair material's inputs and its numbers and switches.
#define TAMRIX_HAIR_MTL_INPUTS(X)                                                                                      \
    X(opacity)                                                                                                         \
    X(tint)                                                                                                            \
    X(diffuse)                                                                                                         \
    X(ior)                                                                                                             \
    X(glossiness) X(softness) X(colorlessGlossiness) X(highlightShift) X(melanin) X(pheomelanin) X(colorlessSpecular)  \
        X(coloredSpecular) X(transmission) X(glintStrength)
#define TAMRIX_HAIR_MTL_FIELDS(X)                                                                                      \
    X(visibleInMasks) X(materialId) X(randomizeMelanin) X(giSimplification) X(hairMtlFlag) X(renderAsPlanes)

/// A medium sampled into voxels: its numbers and switches, and the channels of its voxels, three numbers each.
/// The voxels that other rays than the camera's see, where they differ, are in the same channels with "indirect"
/// before their names.
#define TAMRIX_VOXEL_MEDIUM_FIELDS(X) X(step) X(jitter) X(directionality) X(singleBounce) X(scatteringDepth)
#define TAMRIX_VOXEL_MEDIUM_CHANNELS(X) X(absorption, Absorption) X(emission, Emission) X(scattering, Scattering)

/// A volume fractal's numbers, each an attribute.
#define TAMRIX_FRACTAL_FIELDS(X)                                                                                       \
    X(faceIndex)                                                                                                       \
    X(materialId)                                                                                                      \
    X(materialSlot)                                                                                                    \
    X(fractalType)                                                                                                     \
    X(iterationSteps) X(mandelbulbFormulaPower) X(boxR) X(boxS) X(boxF) X(raymarchingSteps) X(cdgEpsilon)              \
        X(precisionSteps) X(valueAdaptivity)

/// The density map of a fractal is kept as its values at the centres of so many cells along each side of its cube.
inline constexpr int FRACTAL_DENSITY_CELLS = 128;

// clang-format on

} // namespace Tamrix::SceneFile
