#pragma once

#include <engine/map.h>
#include <engine/mediumsegments.h>

namespace Tamrix {

struct VoxelMediumData;

/// What a homogeneous medium does to light, per unit of length and in wide-gamut RGB.
struct TAMRIXCORE_API MediumCoefficients {
    /// How fast light leaves a ray, whether it is absorbed or scattered.
    Rgb extinction;
    /// The share of what leaves the ray that goes on in a new direction.
    Rgb albedo;
    /// Radiance that each unit of length adds to a ray.
    Rgb emission;
    /// Of the phase function of Henyey and Greenstein: 0 scatters evenly, 1 straight on, -1 back.
    float directionality = 0.f;
    /// Light that has scattered once scatters no more.
    bool singleBounce = false;

    bool isEmpty() const { return extinction.isBlack() && emission.isBlack(); }
    bool scatters() const { return !(extinction * albedo).isBlack(); }
};

/// What a medium that marches rays itself is asked for, as bits.
enum MediumRequest : int {
    MEDIUM_ABSORPTION = 1,
    MEDIUM_EMISSION = 2,
    MEDIUM_SCATTERING = 4,
    /// A quick look, as for shadows of low importance.
    MEDIUM_COARSE = 8,
    MEDIUM_ALL = MEDIUM_ABSORPTION | MEDIUM_EMISSION | MEDIUM_SCATTERING,
};

namespace Abstract {

/// What fills a closed surface.
class TAMRIXCORE_API Medium : public Polymorphic {
public:
    /// At the point where a ray enters, or at a point inside for a medium that is looked up along the ray.
    virtual MediumCoefficients evalCoefficients(IShadeContext& point, MapEvalCache* cache) const = 0;

    /// How far apart a ray looks the medium up inside; 0 for one that holds what it was where the ray entered.
    virtual float getStepSize() const { return 0.f; }

    /// For a medium that cuts a ray into stretches itself: those of the context's ray from `start` on, for at most
    /// `length`, in the arena. Beyond the stretches it holds nothing. False for a medium that is looked up step by
    /// step instead; such a medium must still answer a step size above 0.
    virtual bool marchRay(MediumSegmentList& /*result*/, IShadeContext& /*ray*/, float /*start*/, float /*length*/,
                          float /*maxOpticalDepth*/, int /*requests*/, BlockArena& /*arena*/) const {
        return false;
    }

    /// For a scene file, which cannot hold what the application computes: the medium at the centre of each voxel of
    /// its own grid as the rays that march it see it, in the middle of the shutter. `point` is a point of the box that
    /// it fills. False for a medium that has no grid.
    virtual bool sampleVoxels(VoxelMediumData& /*result*/, IShadeContext& /*point*/) const { return false; }
};

} // namespace Abstract

/// A medium whose maps are read where a ray enters it, or at every step along the ray inside.
struct TAMRIXCORE_API MediumData {
    /// What is left of white light after `absorptionDistance`, whether it was absorbed or scattered. A distance of 0
    /// takes nothing.
    ColorOrMap absorption;
    /// Radiance added along each `emissionDistance`. A distance of 0 adds nothing.
    ColorOrMap emission;
    /// The share of the light that the absorption takes which is scattered instead. Black only absorbs.
    ColorOrMap scattering;
    float absorptionDistance = 0.f;
    float emissionDistance = 0.f;
    /// From -0.99 (back) to 0.99 (forward).
    float directionality = 0.f;
    bool singleBounce = false;
    /// 0 reads the maps where a ray enters; 1 along the ray inside, once every `stepSize`.
    std::uint8_t mappingMode = 0;
    float stepSize = 1.f;

    SharedPtr<Abstract::Medium> createMedium() const;

    /// The record that a medium was created from; null for any other medium.
    static const MediumData* of(const Abstract::Medium& medium);
};

} // namespace Tamrix
