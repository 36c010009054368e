#include <engine/medium.h>

namespace Tamrix {
namespace {

/// Keeps the absorption of a black medium finite.
constexpr float MIN_TRANSMISSION = 1e-6f;

class HomogeneousMedium final : public Abstract::Medium {
public:
    explicit HomogeneousMedium(const MediumData& data) : data(data) {}

    Rgb evalAbsorption(IShadeContext& entry, MapEvalCache* cache) const override {
        if (!(data.absorptionDistance > 0.f)) {
            return Rgb::BLACK;
        }
        return mapLanes(data.absorption.evalReflectance(entry, cache), [this](const float left) {
            return -std::log(std::max(left, MIN_TRANSMISSION)) / data.absorptionDistance;
        });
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
