#pragma once

// Small maps that the converters need and that neither the host nor the engine has.

#include <engine/fresnelshader.h>
#include <engine/map.h>

namespace Tamrix {

/// No helper is ever a bump map.
class HelperMap : public Abstract::Map {
public:
    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const final;
};

/// A helper for inputs that are numbers, which is never asked for a colour.
class MonoHelperMap : public HelperMap {
public:
    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const final;
};

/// The product of two inputs.
class MultMap final : public HelperMap {
public:
    MultMap(ColorOrMap a, ColorOrMap b) : a(std::move(a)), b(std::move(b)) {}

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    Optional<XmlWriterNode> exportXml(IResourceManager& resources) const override;
    String getName() const override { return u"Multiplication helper"; }

private:
    const ColorOrMap a;
    const ColorOrMap b;
};

/// One minus another map.
class InvertMap final : public HelperMap {
public:
    explicit InvertMap(SharedPtr<Abstract::Map> child) : child(std::move(child)) {}

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    Optional<XmlWriterNode> exportXml(IResourceManager& resources) const override;
    String getName() const override { return u"Inversion helper"; }

private:
    const SharedPtr<Abstract::Map> child;
};

/// White where another map is at least mid-grey, and black elsewhere.
class CutoutMap final : public HelperMap {
public:
    explicit CutoutMap(SharedPtr<Abstract::Map> child) : child(std::move(child)) {}

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    Optional<XmlWriterNode> exportXml(IResourceManager& resources) const override;
    String getName() const override { return u"Cutout opacity helper"; }

private:
    const SharedPtr<Abstract::Map> child;
};

/// The share of light that a dielectric reflects towards the ray.
class FresnelMap final : public MonoHelperMap {
public:
    explicit FresnelMap(const float ior) : fresnel{ior} {}

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    Optional<XmlWriterNode> exportXml(IResourceManager& resources) const override;
    String getName() const override { return u"FresnelMap"; }

private:
    const FresnelShader fresnel;
};

/// 1 where the surface faces up and 0 where it faces down. It passes from one to the other while the Z of the normal,
/// in object space when `local`, is within `blend` of `offset`.
class TopBottomMap final : public MonoHelperMap {
public:
    TopBottomMap(const float offset, const float blend, const bool local)
        : offset(offset), blend(blend), local(local) {}

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    Optional<XmlWriterNode> exportXml(IResourceManager& resources) const override;
    String getName() const override { return u"Top/Bottom map"; }

private:
    const float offset;
    const float blend;
    const bool local;
};

/// The weight of the front material, of which `translucency` shows through to the back.
class DoublesidedMap final : public MonoHelperMap {
public:
    explicit DoublesidedMap(const float translucency) : translucency(translucency) {}

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    Optional<XmlWriterNode> exportXml(IResourceManager& resources) const override;
    String getName() const override { return u"Doublesided map"; }

private:
    const float translucency;
};

/// The GGX glossiness that looks like the given one of a Blinn highlight.
float blinnToGgx(float glossiness);

/// blinnToGgx of another map. It cannot be exported.
class BlinnToGgxMap final : public MonoHelperMap {
public:
    explicit BlinnToGgxMap(SharedPtr<Abstract::Map> child) : child(std::move(child)) {}

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    Optional<XmlWriterNode> exportXml(IResourceManager& resources) const override;
    String getName() const override { return u"BlinnToGgx map"; }

private:
    const SharedPtr<Abstract::Map> child;
};

} // namespace Tamrix
