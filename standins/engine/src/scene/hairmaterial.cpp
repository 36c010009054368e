#include "standins/engine/src/scene/material.h"

#include <engine/hairmtl.h>

namespace Tamrix {
namespace {

/// Shaded by the fibre's own scattering (fibre.cpp); the layer gives the opacity, the bump and the identity.
class HairMaterial final : public Engine::Material {
public:
    explicit HairMaterial(const HairMtlData& data) : data(data) {
        static_cast<BaseMtlData&>(look) = data;
        look.diffuse = data.diffuse;
        look.bump = data.bump;
        blocking = !data.opacity.map && minComponent(data.opacity.constant) >= 1.f;
    }

    const Abstract::MtlData& getRecord() const override { return data; }
    const NativeMtlData& pickLayer(IShadeContext&, MapEvalCache*) const override { return look; }
    const HairMtlData* getHair() const override { return &data; }

private:
    const HairMtlData data;
    NativeMtlData look;
};

} // namespace

SharedPtr<IMaterial> HairMtlData::createMaterial() const {
    return makeShared<HairMaterial>(*this);
}

} // namespace Tamrix
