#pragma once

// The base of the maps that are rebuilt from a description and describe themselves again as they were read.

#include "standins/engine/src/scenefile/xmlmaps.h"

#include <type_traits>

namespace Tamrix {

class XmlWriterNode;

namespace SceneFile {

/// A map of the description, which describes itself again as it was read.
class XmlMap : public Abstract::Map {
public:
    XmlMap(const XmlReaderNode& element);
    XmlMap(const String& className, String description);

    Optional<XmlWriterNode> exportXml(IResourceManager& resources) const override;

    String getName() const override { return className; }

    /// The description, or one within it, reads the meshes' tables of edges.
    void setReadsEdgeTables() { edgeTables = true; }

    Dir evalBump(IShadeContext&, MapEvalCache*) const override { return Dir::ZERO; }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return average(evalColor(context, cache, alpha));
    }

private:
    String className;
    String description;
    bool edgeTables = false;
};

/// A map whose colour is the grey of its mono value.
class MonoXmlMap : public XmlMap {
public:
    using XmlMap::XmlMap;

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const final {
        return Rgb(evalMono(context, cache, alpha));
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override = 0;
};

/// One colour, written as three numbers or as one for all three.
class SolidMap final : public XmlMap {
public:
    explicit SolidMap(const Rgb& color);
    SolidMap(const XmlReaderNode& element);

    Rgb evalColor(IShadeContext&, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        return color;
    }

    const Rgb& colour() const { return color; }

private:
    Rgb color;
};

/// A bump leaves these maps at four times the change of the normal, as the application's bumps do.
constexpr float PERTURBATION_SCALE = 4.f;

/// Builds a map of the class from its element, with what the description's outer elements set where it asks for it.
template <class TMap>
SharedPtr<Abstract::Map> make(const XmlReaderNode& element, const MapReading& reading) {
    if constexpr (std::is_constructible_v<TMap, const XmlReaderNode&, const MapReading&>) {
        return makeShared<TMap>(element, reading);
    } else {
        return makeShared<TMap>(element);
    }
}

} // namespace SceneFile
} // namespace Tamrix
