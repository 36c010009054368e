#pragma once

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/math/vector.h"
#include "tamrixlib/utility/optional.h"

#include <engine/api.h>

namespace Tamrix {

class IResourceManager;
class IShadeContext;
class XmlWriterNode;

/// Room for maps to keep their results in while one point is shaded. The engine only empties it.
struct MapEvalCache {
    static constexpr int CAPACITY = 7;

    std::uint64_t keys[CAPACITY] = {};
    Rgb values[CAPACITY];
    int count = 0;
};

namespace Abstract {

/// A texture. It is evaluated on all render threads at once; the cache may be null.
class TAMRIXCORE_API Map : public Polymorphic {
public:
    /// In linear sRGB. `alpha` receives the weight with which the result replaces the constant beside the map.
    virtual Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const = 0;
    virtual float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const = 0;

    /// What to add to the shading normal, in world space.
    virtual Dir evalBump(IShadeContext& context, MapEvalCache* cache) const = 0;

    /// The element for an exported scene file; empty when the map has none. Rendering never asks for it.
    virtual Optional<XmlWriterNode> exportXml(IResourceManager& resources) const = 0;

    virtual String getName() const = 0;
};

} // namespace Abstract

/// An input of a material or a light: a constant, over which a map may lie. A result of the map that is not finite
/// counts as if the map had no weight there.
struct TAMRIXCORE_API ColorOrMap {
    SharedPtr<Abstract::Map> map;
    Rgb constant;

    // These follow from the constant, so change it only through `set`.
    Rgb wideConstant;
    Rgb wideConstantClamped;
    float average = 0.f;
    float averageClamped = 0.f;

    /// Black.
    ColorOrMap() = default;
    ColorOrMap(const Rgb& color, SharedPtr<Abstract::Map> over = {}) { set(color, std::move(over)); }

    /// The value in all four components.
    ColorOrMap(const float value, SharedPtr<Abstract::Map> over = {})
        : ColorOrMap(Rgb(value, value, value, value), std::move(over)) {}

    void set(const Rgb& color, SharedPtr<Abstract::Map> over = {});

    bool isBlack() const { return !map && constant.isBlack(); }

    /// In linear sRGB.
    Rgb evalColor(IShadeContext& context, MapEvalCache* cache) const;
    float evalMono(IShadeContext& context, MapEvalCache* cache) const;

    /// In wide-gamut RGB.
    Rgb evalRadiance(IShadeContext& context, MapEvalCache* cache) const;
    Rgb evalReflectance(IShadeContext& context, MapEvalCache* cache) const;
};

} // namespace Tamrix
