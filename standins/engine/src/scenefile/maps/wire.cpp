#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"

#include "tamrixlib/io/xmlreader.h"
#include <engine/geometry.h>
#include <engine/shadecontext.h>
#include <engine/wireshader.h>

namespace Tamrix::SceneFile {
namespace {

/// The base map, with the triangles' edges and corners drawn over it in their colours.
class WireMap final : public XmlMap {
public:
    WireMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        base = readXmlMap(requireInnerMap(element, u"base"), reading);
        shader.worldUnits = readSwitch(element, u"worldSpace");
        shader.falloff = readFloat(element, u"falloff", shader.falloff);
        if (!(shader.falloff >= 0.f && shader.falloff <= 1.f)) {
            fail(element, u"the falloff must lie from 0 to 1");
        }
        if (element.getChild(u"edge")) {
            shader.edges = true;
            edgeColor = readVector(element, u"edge", Rgb());
            shader.edgeWidth = readPositive(element, u"edgeWidth", 1.f, u"edgeWidth");
            shader.allEdges = readSwitch(element, u"allEdges");
        }
        if (element.getChild(u"vertex")) {
            shader.vertices = true;
            vertexColor = readVector(element, u"vertex", Rgb());
            shader.vertexWidth = readPositive(element, u"vertexWidth", 1.f, u"vertexWidth");
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const auto [edge, vertex] = shader.eval(context);
        const Rgb under = base->evalColor(context, cache, alpha);
        alpha = 1.f;
        return (under * (1.f - edge - vertex) + vertexColor * vertex + edgeColor * edge).withAlpha(1.f);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const auto [edge, vertex] = shader.eval(context);
        const float under = base->evalMono(context, cache, alpha);
        alpha = 1.f;
        return (1.f - edge - vertex) * under + vertex * average(vertexColor) + edge * average(edgeColor);
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        float ignored = 1.f;
        const float height = base->evalMono(context, cache, ignored);
        return shader.evalPerturbation(context, base->evalBump(context, cache), average(vertexColor),
                                       average(edgeColor), height);
    }

private:
    SharedPtr<Abstract::Map> base;
    WireShader shader;
    Rgb edgeColor;
    Rgb vertexColor;
};

/// The colour that the application draws the instance in; clear black away from surfaces.
class WireColorMap final : public XmlMap {
public:
    using XmlMap::XmlMap;

    Rgb evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        const Abstract::InstanceData* const data =
            context.getContextKind() == ContextKind::SURFACE ? context.getInstanceData() : nullptr;
        alpha = data ? 1.f : 0.f;
        return data ? data->getColor().withAlpha(1.f) : Rgb::BLACK.withAlpha(0.f);
    }
};

} // namespace

SharedPtr<Abstract::Map> makeWireMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<WireMap>(element, reading);
}

SharedPtr<Abstract::Map> makeWireColorMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<WireColorMap>(element, reading);
}

} // namespace Tamrix::SceneFile
