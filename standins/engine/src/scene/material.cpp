#include "standins/engine/src/scene/material.h"

#include <engine/shadecontext.h>

namespace Tamrix {
namespace {

using Engine::Material;

/// The diffuse colour and the glow of a material that could not be converted.
constexpr Rgb UNSUPPORTED_RED(0.5f, 0.f, 0.f);

class NativeMaterial : public Material {
public:
    explicit NativeMaterial(const NativeMtlData& data) : data(data) {
        if (!data.selfIlluminationOnly) {
            lightStrength = std::max(average(data.emission.wideConstant), data.emission.map ? 1.f : 0.f);
        }
        const bool opaque = !data.opacity.map && minComponent(data.opacity.constant) >= 1.f;
        blocking = opaque && (data.refraction.isBlack() || data.refractionMode == RefractionMode::CAUSTICS);
        notePortal();
    }

    const Abstract::MtlData& getRecord() const override { return data; }
    const NativeMtlData& pickLayer(IShadeContext&, MapEvalCache*) const override { return data; }

private:
    const NativeMtlData data;
};

/// A material that is shaded as a native one with a fixed look.
template <typename TData>
class PresetMaterial final : public NativeMaterial {
public:
    PresetMaterial(const TData& record, const NativeMtlData& look) : NativeMaterial(look), record(record) {
        notePortal();
    }

    const Abstract::MtlData& getRecord() const override { return record; }

private:
    const TData record;
};

class LayeredMaterial final : public Material {
public:
    explicit LayeredMaterial(const LayeredMtlData& data) : data(data) {
        include(data.baseMaterial);
        for (const LayeredMtlData::Layer& layer : data.layerStack) {
            include(layer.layerMaterial);
        }
        notePortal();
    }

    const Abstract::MtlData& getRecord() const override { return data; }

    const NativeMtlData& pickLayer(IShadeContext& context, MapEvalCache* cache) const override {
        for (int i = data.layerStack.size() - 1; i >= 0; --i) {
            const LayeredMtlData::Layer& layer = data.layerStack[i];
            const float weight = layer.weight.evalMono(context, cache);
            if (context.getRandomPair().x < weight) {
                return of(layer.layerMaterial.get())->pickLayer(context, cache);
            }
        }
        return of(data.baseMaterial.get())->pickLayer(context, cache);
    }

private:
    void include(const SharedPtr<IMaterial>& part) {
        TAMRIX_CHECK(bool(part));
        lightStrength = std::max(lightStrength, of(part.get())->getLightStrength());
        blocking = blocking && of(part.get())->blocksLight();
    }

    const LayeredMtlData data;
};

NativeMtlData withBasePart(const BaseMtlData& base) {
    NativeMtlData data;
    static_cast<BaseMtlData&>(data) = base;
    return data;
}

class ShadowCatcherMaterial final : public NativeMaterial {
public:
    ShadowCatcherMaterial(const ShadowCatcherMtlData& record, const NativeMtlData& look, const NativeMtlData& matte)
        : NativeMaterial(look), record(record), matte(matte) {}

    const Abstract::MtlData& getRecord() const override { return record; }
    const Engine::ShadowCatcher* getCatcher() const override { return &parts; }

private:
    const ShadowCatcherMtlData record;
    const NativeMaterial matte;
    const Engine::ShadowCatcher parts{record, matte};
};

} // namespace

const IMaterial* IMaterialSet::getMaterial(const RayKind kind) const {
    const auto choose = [this](const bool visible, const SharedPtr<IMaterial>& own) -> const IMaterial* {
        return visible ? (own ? own : material).get() : nullptr;
    };
    switch (kind) {
    case RayKind::NORMAL:
        return choose(visibleToGi, material);
    case RayKind::REFLECTED:
        return choose(visibleInReflections, reflectMaterial);
    case RayKind::REFRACTED:
        return choose(visibleInRefractions, refractMaterial);
    case RayKind::DIRECT:
        return choose(visibleDirectly, directMaterial);
    }
    TAMRIX_STOP();
}

SharedPtr<IMaterial> NativeMtlData::createMaterial() const {
    return makeShared<NativeMaterial>(*this);
}

SharedPtr<IMaterial> LayeredMtlData::createMaterial() const {
    return makeShared<LayeredMaterial>(*this);
}

SharedPtr<IMaterial> EnviroPortalMtlData::createMaterial() const {
    NativeMtlData look = withBasePart(*this);
    look.opacity = 0.f;
    return makeShared<PresetMaterial<EnviroPortalMtlData>>(*this, look);
}

SharedPtr<IMaterial> ShadowCatcherMtlData::createMaterial() const {
    NativeMtlData look = withBasePart(*this);
    look.reflection = reflection;
    look.fresnelIor = reflectionIor;
    look.reflectionGlossiness = reflectionGlossiness;
    look.brdfFlags = brdfFlags;
    look.bump = bump;
    NativeMtlData matte = look;
    matte.reflection = Rgb::BLACK;
    matte.diffuse = Rgb::WHITE;
    return makeShared<ShadowCatcherMaterial>(*this, look, matte);
}

SharedPtr<IMaterial> UnsupportedMtlData::createMaterial() const {
    NativeMtlData look = withBasePart(*this);
    look.diffuse = look.emission = UNSUPPORTED_RED;
    look.selfIlluminationOnly = true;
    return makeShared<PresetMaterial<UnsupportedMtlData>>(*this, look);
}

} // namespace Tamrix
