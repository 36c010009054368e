#pragma once

#include <engine/map.h>
#include <engine/ray.h>

namespace Tamrix {

/// Answers with another value for some kinds of ray.
class TAMRIXCORE_API RaySwitcherMap : public Abstract::Map {
public:
    explicit RaySwitcherMap(ColorOrMap defaultValue) : defaultValue(std::move(defaultValue)) {}

    void addOverride(ColorOrMap value, RayKind kind) { overrides[int(kind)] = std::move(value); }

    /// The override for that kind of ray, or else the default.
    const ColorOrMap& getValue(RayKind kind) const;

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override;
    Optional<XmlWriterNode> exportXml(IResourceManager& resources) const override;
    String getName() const override;

private:
    ColorOrMap defaultValue;
    Optional<ColorOrMap> overrides[RAY_KIND_COUNT];
};

} // namespace Tamrix
