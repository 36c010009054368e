#include "standins/engine/src/scene/material.h"
#include "standins/engine/src/tracing/subsurface.h"
#include "standins/engine/src/tracing/surfacecontext.h"

#include <engine/skinmtl.h>

namespace Tamrix {
namespace {

/// The light of the directional model scatters mostly forwards, as it does in skin; the diffusion model scatters it
/// alike in all directions. The mean free path is shortened so that both carry the light equally far.
constexpr float DIRECTIONAL_ANISOTROPY = 0.8f;

/// A point shows one of the two reflection layers, chosen by their strength there, and scatters beneath through one
/// of the three scattering layers, chosen by their weights.
class SkinMaterial final : public Engine::Material {
public:
    explicit SkinMaterial(const SkinMtlData& data) : data(data) {
        for (int i = 0; i < 2; ++i) {
            NativeMtlData& look = looks[i];
            static_cast<BaseMtlData&>(look) = data;
            look.diffuse = look.sssColor = data.skinColor;
            look.sssAmount = data.sssAmount;
            look.reflection = data.reflectionLayers[i].color;
            look.fresnelIor = data.reflectionLayers[i].ior;
            look.reflectionGlossiness = data.reflectionLayers[i].glossiness;
            look.bump = data.bump;
        }
        blocking = !data.opacity.map && minComponent(data.opacity.constant) >= 1.f;
    }

    const Abstract::MtlData& getRecord() const override { return data; }

    const NativeMtlData& pickLayer(IShadeContext& context, MapEvalCache* cache) const override {
        const float first = std::max(average(data.reflectionLayers[0].color.evalReflectance(context, cache)), 0.f);
        const float second = std::max(average(data.reflectionLayers[1].color.evalReflectance(context, cache)), 0.f);
        const bool isSecond = second > 0.f && context.getRandomPair().x * (first + second) >= first;
        return looks[isSecond ? 1 : 0];
    }

    Engine::Subsurface evalSubsurface(Engine::SurfaceContext& context) const override {
        float weights[3];
        float total = 0.f;
        for (int i = 0; i < 3; ++i) {
            weights[i] = std::max(context.evalMono(data.scatterLayers[i].weight), 0.f);
            total += weights[i];
        }
        int chosen = 0;
        for (float choice = context.getRandomPair().x * total; chosen < 2 && choice >= weights[chosen]; ++chosen) {
            choice -= weights[chosen];
        }
        const SkinMtlData::ScatterLayer& layer = data.scatterLayers[chosen];
        const bool directional = data.sssMode == 0;
        const float radius = std::max(context.evalMono(layer.radius), 0.f) * data.sssRadiusScale *
                             (directional ? 1.f - DIRECTIONAL_ANISOTROPY : 1.f);
        return {.meanFreePath = context.evalReflectance(layer.color) * radius,
                .anisotropy = directional ? DIRECTIONAL_ANISOTROPY : 0.f};
    }

private:
    const SkinMtlData data;
    NativeMtlData looks[2];
};

} // namespace

SharedPtr<IMaterial> SkinMtlData::createMaterial() const {
    return makeShared<SkinMaterial>(*this);
}

} // namespace Tamrix
