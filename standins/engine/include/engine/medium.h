#pragma once

#include <engine/map.h>

namespace Tamrix {

namespace Abstract {

/// What fills a closed surface.
class TAMRIXCORE_API Medium : public Polymorphic {
public:
    /// Per unit of length, in wide-gamut RGB, for a ray that enters at the given point.
    virtual Rgb evalAbsorption(IShadeContext& entry, MapEvalCache* cache) const = 0;
};

} // namespace Abstract

/// Of this, only the absorption shows in the picture.
struct TAMRIXCORE_API MediumData {
    /// What is left of white light after `absorptionDistance`. A distance of 0 absorbs nothing.
    ColorOrMap absorption;
    ColorOrMap emission;
    ColorOrMap scattering;
    float absorptionDistance = 0.f;
    float emissionDistance = 0.f;
    float directionality = 0.f;
    bool singleBounce = false;
    std::uint8_t mappingMode = 0;
    float stepSize = 1.f;

    SharedPtr<Abstract::Medium> createMedium() const;

    /// The record that a medium was created from; null for any other medium.
    static const MediumData* of(const Abstract::Medium& medium);
};

} // namespace Tamrix
