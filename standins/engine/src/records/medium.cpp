#include <engine/medium.h>

#include <algorithm>

namespace Tamrix {
namespace {

/// Keeps the extinction of a black medium finite.
constexpr float MIN_TRANSMISSION = 1e-6f;
/// The phase function grows too sharp to sample beyond this.
constexpr float MAX_DIRECTIONALITY = 0.99f;

/// The mapping mode that reads the maps along the ray.
constexpr std::uint8_t INSIDE_VOLUME = 1;

Rgb clampToUnit(const Rgb& color) {
    return mapLanes(color, [](const float c) { return std::clamp(c, 0.f, 1.f); });
}

class HomogeneousMedium final : public Abstract::Medium {
public:
    explicit HomogeneousMedium(const MediumData& data) : data(data) {}

    MediumCoefficients evalCoefficients(IShadeContext& point, MapEvalCache* cache) const override {
        MediumCoefficients coefficients;
        if (data.absorptionDistance > 0.f) {
            coefficients.extinction = mapLanes(data.absorption.evalReflectance(point, cache), [this](const float left) {
                return -std::log(std::max(left, MIN_TRANSMISSION)) / data.absorptionDistance;
            });
            coefficients.albedo = clampToUnit(data.scattering.evalReflectance(point, cache));
        }
        if (data.emissionDistance > 0.f) {
            coefficients.emission = data.emission.evalRadiance(point, cache) / data.emissionDistance;
        }
        coefficients.directionality = std::clamp(data.directionality, -MAX_DIRECTIONALITY, MAX_DIRECTIONALITY);
        coefficients.singleBounce = data.singleBounce;
        return coefficients;
    }

    float getStepSize() const override {
        return data.mappingMode == INSIDE_VOLUME && data.stepSize > 0.f ? data.stepSize : 0.f;
    }

    const MediumData data;
};

} // namespace

SharedPtr<Abstract::Medium> MediumData::createMedium() const {
    return makeShared<HomogeneousMedium>(*this);
}

const MediumData* MediumData::of(const Abstract::Medium& medium) {
    const auto* homogeneous = dynamic_cast<const HomogeneousMedium*>(&medium);
    return homogeneous ? &homogeneous->data : nullptr;
}

} // namespace Tamrix
